// The entry point of every test program. The programs that a test starts write what a sanitizer finds in them into
// a folder of this run instead of onto the terminal they were given, and the test during which a report appears
// fails with it.
#include "tests/support/scratch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace quorvan::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSanitizerOptions[] = {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "TSAN_OPTIONS"};

// Each process writes to report.<its id>, and only when it finds something: the leaks that are suppressed as
// expected are not listed. A later setting of the same name wins over one given from outside.
void SendReportsTo(const fs::path& folder)
{
    for (const char* name : kSanitizerOptions) {
        const char* given = std::getenv(name);
        std::string options = given && *given ? std::string(given) + ':' : std::string();
        options += "print_stacktrace=1:print_suppressions=0:log_path=" + (folder / "report").string();
        setenv(name, options.c_str(), 1);
    }
}

// Takes the reports out of the folder, so that each is told once.
std::vector<std::string> TakeReports(const fs::path& folder)
{
    std::vector<std::string> reports;
    std::error_code ignored;
    for (const fs::path& file : fs::directory_iterator(folder, ignored)) {
        reports.push_back(file.filename().string() + ":\n" + ReadFile(file));
        fs::remove(file, ignored);
    }
    return reports;
}

class ReportWatch : public testing::EmptyTestEventListener {
public:
    explicit ReportWatch(fs::path folder) : FFolder(std::move(folder)) {}

    void OnTestEnd(const testing::TestInfo&) override
    {
        for (const std::string& report : TakeReports(FFolder))
            ADD_FAILURE() << "A program that the test started reported a fault: " << report;
    }

private:
    fs::path FFolder;
};

} // namespace
} // namespace quorvan::test

int main(int argc, char** argv)
{
    using namespace quorvan::test;
    const ScratchDirectory reports;
    SendReportsTo(reports.Path());
    testing::InitGoogleTest(&argc, argv);

    // The end of a test reaches the listeners in reverse order: the watch, then the printer, which shows the
    // test as failed.
    testing::UnitTest::GetInstance()->listeners().Append(new ReportWatch(reports.Path()));

    int result = RUN_ALL_TESTS();
    // From programs that ended after the last test.
    for (const std::string& report : TakeReports(reports.Path())) {
        std::fprintf(stderr, "A program that a test started reported a fault: %s\n", report.c_str());
        result = 1;
    }
    return result;
}
