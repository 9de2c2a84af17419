// The converters of the conversion dialogs when the new file cannot be written whole: a write
// that fails part way (the file-size limit standing in for a full disk) reports the new file,
// leaves no partial file, keeps an existing file of that name whole and the old file unchanged.
#include "core/files/fileconvert.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/os/files.h"
#include "tests/support/harness.h"

namespace {

// Writes beyond limit bytes fail (EFBIG) while it lives.
class FileSizeLimit {
   public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit r = old_;
        r.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }

   private:
    rlimit old_{};
    sighandler_t oldHandler_ = SIG_DFL;
};

TEST(FileConvertFull, AWriteFailingPartWayLeavesNoPartialFileAndTheTargetWhole) {
    TestSession ts;
    Session* s = ts.session();
    const std::string old(40000, 'a');
    std::string records;  // 80-byte records for the fixed-length conversions
    for (int i = 0; i < 500; ++i) records += std::string(79, 'r') + "\n";
    const std::string in = ts.WriteFile("d/in.txt", old);
    const std::string lines = ts.WriteFile("d/lines.txt", records);
    const std::string target = ts.WriteFile("d/out.txt", "kept\n");
    const struct {
        const char* id;
        std::string source;
        std::function<int()> run;
    } cases[] = {
        {"DLGCNVRT105", in, [&] { return FileConvertTerminator(s, in, "out.txt", "\n", "\r\n"); }},
        {"DLGCNVRT140", in,
         [&] { return FileConvertCharset(s, in, "out.txt", kConvertEbcdic, kConvertIbmpc); }},
        {"DLGCNVRT10", in, [&] { return FileConvertReclen(s, in, "out.txt", 80, 100); }},
        {"DLGCNVRT75", in, [&] { return FileConvertFtoV(s, in, "out.txt", 10); }},
        {"DLGCNVRT175", lines, [&] { return FileConvertVtoF(s, lines, "out.txt", 80); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string before = ts.ReadFile(c.source);
        ts.ClearMessages();
        int rc = 0;
        {
            FileSizeLimit limit(8192);
            rc = c.run();
        }
        EXPECT_EQ(rc, -1);
        EXPECT_EQ(ts.Messages(),
                  std::vector<std::string>{std::string(c.id) + ":  Error writing " + target});
        EXPECT_EQ(ts.ReadFile(target), "kept\n");
        EXPECT_EQ(ts.ReadFile(c.source), before);
        std::vector<std::string> names;
        OsDirNames(ts.root() + "/d", false, &names);
        EXPECT_EQ(names.size(), 3u) << "no temporary file is left";
    }
}

}  // namespace
