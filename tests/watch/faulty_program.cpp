// Commits the fault that it is named: use-after-free, leak, overflow or race. Each is one that a sanitizer of the
// build finds.
#include <cstdio>
#include <string_view>
#include <thread>

namespace {

volatile int Shared; // written by two threads at once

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

// Many writes on both sides, so that the two threads are sure to meet: one pair caught in the act is enough for
// the report, and a single write on each side was once missed.
int Race()
{
    constexpr int kWrites = 100000;
    std::thread other([] {
        for (int i = 0; i < kWrites; ++i)
            Shared = i;
    });
    for (int i = 0; i < kWrites; ++i)
        Shared = -i;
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
