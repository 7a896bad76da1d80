// Entry of the toolkit tests: one application object for every test, then GoogleTest.
#include "toolkit/Application.h"
#include "toolkit/TestDriver.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TestDriver::PrepareTestDisplay();
    TApplication application(argc, argv);
    application.SetTitle("Tessellon");
    return RUN_ALL_TESTS();
}
