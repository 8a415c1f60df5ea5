/*
 * Runs the program; the application object is built before TProgram and outlives it.
 */
#include "app/program.h"

int main()
{
    quorvan::TApplication application;
    const quorvan::TProgram program;
    application.Run();
}
