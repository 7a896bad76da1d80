// Entry of every test program that starts the toolkit's application: one application object
// for the whole run, then every test.
#include "toolkit/Application.h"
#include "toolkit/TestDriver.h"

#include <gtest/gtest.h>

using namespace tk;

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TestDriver::PrepareTestDisplay();
    TApplication application(argc, argv);
    application.SetTitle("Tessellon");
    return RUN_ALL_TESTS();
}
