// Commits the fault that it is named: use-after-free, leak, overflow or race. Each is one that a sanitizer of the
// build finds.
#include <cstdio>
#include <string_view>
#include <thread>

namespace {

int Shared; // written by two threads at once

int UseAfterFree()
{
    int* volatile numbers = new int[4];
    delete[] numbers;
    return numbers[1];
}

int Leak()
{
    int* volatile numbers = new int[4];
    numbers[0] = 1;
    return 0;
}

int Overflow()
{
    volatile int number = 1;
    number = number + 0x7fffffff;
    return number == 7;
}

int Race()
{
    std::thread other([] { Shared = 1; });
    Shared = 2;
    other.join();
    return 0;
}

struct Fault {
    std::string_view name;
    int (*commit)();
};

constexpr Fault kFaults[] = {
    {"use-after-free", UseAfterFree}, {"leak", Leak}, {"overflow", Overflow}, {"race", Race}};

} // namespace

int main(int argc, char** argv)
{
    for (const Fault& fault : kFaults) {
        if (argc == 2 && fault.name == argv[1])
            return fault.commit();
    }
    std::fprintf(stderr, "Usage: faulty_program use-after-free|leak|overflow|race\n");
    return 2;
}
