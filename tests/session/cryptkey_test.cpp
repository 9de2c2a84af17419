// Files registered for automatic encryption: the checks and what the user is told.
#include "core/session/cryptkey.h"

#include <gtest/gtest.h>

#include <string>

#include "core/session/session.h"
#include "tests/support/harness.h"

TEST(CryptRegister, RefusalsAndTheirMessages) {
    TestSession t;
    // The file exists, so the first three rows can fail on their key alone.
    std::string file = t.WriteFile("data/pay.txt", "x\n");
    struct Case {
        std::string path;
        std::string key;
        const char* message;
    };
    // Lengths 15 and 17 enclose the one accepted length of 16. An empty key has a message of its
    // own, and a folder is treated like a missing file.
    const Case cases[] = {
        {file, "123456789012345", "Key must have length of:  16"},
        {file, "12345678901234567", "Key must have length of:  16"},
        {file, "", "Key must be specified."},
        {t.root() + "/data/none.txt", "1234567890123456", "File does not exist."},
        {t.root() + "/data", "1234567890123456", "File does not exist."},
    };
    for (const Case& c : cases) {
        t.ClearMessages();
        EXPECT_EQ(CryptRegister(t.session(), c.path, c.key), -1) << c.key;
        EXPECT_EQ(t.LastMessage(), c.message) << c.key;
        // A refusal must leave nothing registered behind.
        EXPECT_EQ(CryptKeyFind(t.session(), c.path), nullptr);
    }
}

TEST(CryptRegister, RegisteredOnceWithoutShowingTheKey) {
    TestSession t;
    Session* s = t.session();
    std::string file = t.WriteFile("pay.txt", "x\n");
    EXPECT_EQ(CryptRegister(s, file, "abcdefghijklmnop"), 0);
    EXPECT_EQ(t.LastMessage(), "File registered for automatic encrypt/decrypt:\n\n" + file);
    t.ClearMessages();
    // A second registration succeeds silently, but its key is dropped; the first one stays in
    // force.
    EXPECT_EQ(CryptRegister(s, file, "0000000000000000"), 0);  // already registered: kept
    EXPECT_TRUE(t.Messages().empty());
    const CryptKey* k = CryptKeyFind(s, file);
    ASSERT_NE(k, nullptr);
    // The key is read as a C string, so a null must follow its 16 characters.
    EXPECT_EQ(std::string(k->key.data()), "abcdefghijklmnop");
    CryptKeyRemove(s, file);
    EXPECT_EQ(CryptKeyFind(s, file), nullptr);
}
