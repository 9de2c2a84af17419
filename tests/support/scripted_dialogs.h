// A headless Lumira session whose dialogs are played by a script, for the shared dialog
// controllers as the windowed edition runs them: each DialogRun takes the next step (its
// definition checked, the user's fields set, a result), or is cancelled when none is left; the
// screen's show, close and drop, the file and folder choosers, and the commands posted to the
// main window are recorded.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/commands/general_commands.h"
#include "core/session/dialogs.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

class ScriptedDialogs : public ::testing::Test {
   protected:
    struct Step {
        std::string definition;
        std::vector<std::pair<std::string, std::string>> fields;
        int result = DLG_OK;
    };

    TestSession ts;
    Session* s = ts.session();

    void SetUp() override {
        s->edition = "Lumira";
        GeneralCommandsInstall(s);
        Steps().clear();
        Events().clear();
        Chosen() = "/chosen";
        DialogCalls calls;
        calls.run = [](Session* session, std::string_view name) {
            Events().push_back("run " + std::string(name));
            if (Steps().empty()) return static_cast<int>(DLG_CANCEL);
            Step step = std::move(Steps().front());
            Steps().pop_front();
            EXPECT_EQ(step.definition, name);
            for (const auto& [var, value] : step.fields) VarSet(session, var, value);
            return step.result;
        };
        calls.close = [](Session*) { Events().push_back("close"); };
        calls.drop = [](Session*) { Events().push_back("drop"); };
        calls.fileBrowse = [](Session*, std::string* out, std::string_view folder,
                              std::string_view) {
            Events().push_back("file chooser in " + std::string(folder));
            *out = Chosen();
        };
        calls.folderBrowse = [](Session*, std::string* out) { *out = Chosen(); };
        DialogCallsSet(s, &calls);
        ts.ClearMessages();
        PostedCommands();
    }
    // The user's next dialog: its definition, the fields it leaves and how it ends.
    void Play(std::string definition, std::vector<std::pair<std::string, std::string>> fields,
              int result = DLG_OK) {
        Steps().push_back({std::move(definition), std::move(fields), result});
    }
    // What the dialogs did since the last call, and the commands posted meanwhile.
    std::vector<std::string> Done() { return std::exchange(Events(), {}); }
    std::vector<std::string> Posted() { return PostedCommands(); }

    static std::deque<Step>& Steps() {
        static std::deque<Step> steps;
        return steps;
    }
    static std::vector<std::string>& Events() {
        static std::vector<std::string> events;
        return events;
    }
    // What the choosers give ("" as a cancelled one).
    static std::string& Chosen() {
        static std::string chosen;
        return chosen;
    }
};
