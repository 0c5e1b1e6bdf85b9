#pragma once

// Several test classes share one executable (one per test folder), so the Qt
// headers are parsed once per batch of test files instead of once per file.
// Each test file ends with
//
//   ORVANE_TEST_MAIN(TstSlabList)
//   #include "tst_slablist.moc"
//
// instead of QTEST_MAIN, and is known by its file's base name ("tst_slablist"):
// `tests_rcc tst_slablist [QTest arguments]` runs that class alone, in a process
// of its own, which is how ctest runs every test. Without a name every class runs.

#include <QObject>
#include <functional>
#include <memory>

namespace orvane::testing {

using TestFactory = std::function<std::unique_ptr<QObject>()>;
// Registers a test class under the base name of `sourceFile`.
bool registerTestClass(const char *sourceFile, TestFactory factory);

} // namespace orvane::testing

#define ORVANE_TEST_MAIN(Class)                                                                            \
    namespace {                                                                                            \
    [[maybe_unused]] const bool orvaneTestRegistered_##Class =                                             \
        ::orvane::testing::registerTestClass(__FILE__, [] { return std::unique_ptr<QObject>(new Class); }); \
    }
