// The watch over the programs that a test starts: a fault in one of them fails the test. ctest runs this once for
// each fault that the build's sanitizers find, and expects the failure with the program's report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace quorvan::test {
namespace {

TEST(ReportWatch, FailsTheTestWhoseProgramFaults)
{
    const char* fault = std::getenv("QUORVAN_FAULT");
    ASSERT_NE(fault, nullptr);
    EXPECT_NE(std::system((std::string(FAULTY_PROGRAM) + ' ' + fault).c_str()), -1);
}

} // namespace
} // namespace quorvan::test
