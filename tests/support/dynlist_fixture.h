// A headless Lumira session for the dynamic-list tests: the user's and the AllUsers System
// folders of its temporary root, definitions written there, and the commands posted to the main
// window.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/session.h"
#include "platform/ui/ui.h"
#include "tests/support/harness.h"

class DynListFixture : public ::testing::Test {
   protected:
    TestSession ts;
    Session* s = ts.session();

    std::string User() const { return s->rwRoot + "/System/tester"; }
    std::string All() const { return s->rwRoot + "/System/AllUsers"; }
    // Writes file (its text) into folder; the full path.
    std::string Define(const std::string& folder, const std::string& file,
                       const std::string& text) {
        std::string path = folder + "/" + file;
        ts.WriteFile(path.substr(ts.root().size() + 1), text);
        return path;
    }
    // The command texts posted to the main window since the last call.
    std::vector<std::string> Posted() { return PostedCommands(); }
};
