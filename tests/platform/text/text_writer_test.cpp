/*
 * Checks that TextWriter saves a file all or nothing: the lines go to a temporary beside the
 * target, and only Commit puts them in its place. Most tests break a save at some point, by an
 * exception, a killed process, a size limit or a refused target, and then compare the old content
 * and the folder listing to see that nothing was changed or left behind. The others cover line
 * ends, permissions, symbolic links and the error messages in both languages.
 */
#include "platform/text/text_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <tuple>

#include "platform/text/line_reader.h"
#include "text_test_util.h"

using namespace platform::text;

class TextWriterTest : public text_test::TempDirTest {};

TEST_F(TextWriterTest, WritesCrLfAndReplacesOnCommit) {
    auto path = Put("out.txt", "old\r\n");
    {
        TextWriter w(path);
        w.WriteLine("first");
        w.WriteLine("");
        w.WriteLine("a\nb\r\nc");  // embedded line ends come out as CR LF
        w.WriteRaw("raw\n");
        EXPECT_EQ(Slurp(path), "old\r\n");  // nothing visible before Commit
        w.Commit();
    }
    EXPECT_EQ(Slurp(path), "first\r\n\r\na\r\nb\r\nc\r\nraw\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});  // no temporary left
}

TEST_F(TextWriterTest, AbandonedWriterKeepsTheOldFile) {
    auto path = Put("out.txt", "old\r\n");
    try {
        TextWriter w(path);
        w.WriteLine(std::string(200000, 'x'));  // past the buffer: bytes reach the temporary
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Slurp(path), "old\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});

    {
        // No exception this time: merely leaving the scope without Commit must drop the temporary
        // and create no new.txt.
        TextWriter w(dir_ / "new.txt");
        w.WriteLine("never");
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
}

TEST_F(TextWriterTest, WriteTextFileAtomicAndReadBack) {
    auto path = dir_ / "lines.txt";
    std::vector<std::string> lines = {"中文", "", "x y"};
    WriteTextFileAtomic(path, lines);
    EXPECT_EQ(Slurp(path), "中文\r\n\r\nx y\r\n");
    EXPECT_EQ(ReadAllLines(path), lines);
    // No lines give an empty file, without even a single line end.
    WriteTextFileAtomic(path, {});
    EXPECT_EQ(Slurp(path), "");
}

TEST_F(TextWriterTest, KeepsPermissionsOfTheReplacedFile) {
    auto path = Put("script.sh", "old\n");
    // A mode that a newly created file would not normally get, so finding it afterwards shows that
    // it was carried over from the old file.
    std::filesystem::permissions(path, std::filesystem::perms(0750));
    WriteTextFileAtomic(path, {"new"});
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions with setuid, setgid and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0750u);
}

// In both languages of the messages: what() in English, Text(true) in Chinese.
TEST_F(TextWriterTest, MissingFolderOrNameFailsWithThePathAndTheReason) {
    // The first case fails when the temporary is to be created, the second before that, as there
    // is no name to work with; hence the different verbs.
    const std::tuple<std::filesystem::path, Bilingual, Bilingual> cases[] = {
        {dir_ / "no such folder" / "out.txt",
         {"Cannot create", "无法创建"},
         {"No such file or directory", "没有那个文件或目录"}},
        {"", {"Cannot write", "无法写入"}, {"no file name given", "没有给出文件名"}},
    };
    for (const auto& [path, verb, reason] : cases) {
        try {
            WriteTextFileAtomic(path, {"x"});
            ADD_FAILURE() << "no exception";
        } catch (const WriteError& e) {
            EXPECT_EQ(e.Target(), path);
            EXPECT_EQ(e.Reason(), reason);
            EXPECT_EQ(std::string(e.what()),
                      verb.english + " \"" + path.string() + "\": " + reason.english);
            EXPECT_EQ(e.Text(true), verb.chinese + "“" + path.string() + "”：" + reason.chinese);
        }
    }
    // A missing parent folder is an error and is not created on the way.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "no such folder"));
}

TEST_F(TextWriterTest, TargetThatIsAFolderOrMarkedReadOnlyIsRefused) {
    std::filesystem::create_directory(dir_ / "sub");
    // The constructor itself refuses, before a line is written.
    EXPECT_THROW(TextWriter(dir_ / "sub"), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "sub"));

    // Marked read-only: refused even for root, who could write it.
    auto path = Put("model.bdl", "old\r\n");
    std::filesystem::permissions(path, std::filesystem::perms(0444));
    try {
        WriteTextFileAtomic(path, {"new"});
        FAIL() << "replaced a read-only file";
    } catch (const WriteError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot write \"" + path.string() + "\": the file is marked read-only");
        EXPECT_EQ(e.Text(true), "无法写入“" + path.string() + "”：文件被标记为只读");
    }
    EXPECT_EQ(Slurp(path), "old\r\n");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"model.bdl", "sub"}));
}

TEST_F(TextWriterTest, SymbolicLinkIsWrittenThrough) {
    std::filesystem::create_directory(dir_ / "real");
    auto real = Put("real/model.bdl", "old\r\n");
    // A relative target counts from the folder of the link and not from the current one, so the
    // writer has to resolve it that way.
    std::filesystem::create_symlink("real/model.bdl", dir_ / "link.bdl");
    std::filesystem::create_symlink("link.bdl", dir_ / "link2.bdl");
    // Goes through two links, link2.bdl to link.bdl to real/model.bdl. Renaming a temporary over
    // link2.bdl would turn the link into a plain file and leave the real one old.
    WriteTextFileAtomic(dir_ / "link2.bdl", {"new"});
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "link.bdl"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "link2.bdl"));
    EXPECT_EQ(Slurp(real), "new\r\n");
    // A link whose file is not there yet creates that file.
    std::filesystem::create_symlink("real/fresh.txt", dir_ / "dangling");
    WriteTextFileAtomic(dir_ / "dangling", {"x"});
    EXPECT_EQ(Slurp(dir_ / "real" / "fresh.txt"), "x\r\n");
}

TEST_F(TextWriterTest, TemporaryOfAKilledSaveIsRemovedByTheNextSave) {
    auto path = Put("Sol.xml", "old\r\n");
    // A save killed midway: its temporary, named after the file, stays.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TextWriter w(path);
        w.WriteLine(std::string(100000, 'x'));
        ::_exit(0);  // no Commit, no destructor
    }
    int status = 0;
    // Collecting the child also frees its pid; as a zombie it would still look like an existing
    // process, whose temporary is to be kept.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::vector<std::string> left = Entries();
    // The temporary and Sol.xml. A '.' sorts before letters, so the temporary is left[0].
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(left[0].starts_with(".Sol.xml.saving-" + std::to_string(child) + "-")) << left[0];
    EXPECT_TRUE(left[0].ends_with(".tmp")) << left[0];
    // Temporaries of other files and running saves are not touched.
    Put(".Other.xml.saving-" + std::to_string(child) + "-1.tmp", "");
    // Carries the pid of this test, which is alive, so it stands for a save still under way.
    Put(".Sol.xml.saving-" + std::to_string(::getpid()) + "-1.tmp", "");

    WriteTextFileAtomic(path, {"new"});
    EXPECT_EQ(Slurp(path), "new\r\n");
    EXPECT_EQ(Entries(), (std::vector<std::string>{
                             ".Other.xml.saving-" + std::to_string(child) + "-1.tmp",
                             ".Sol.xml.saving-" + std::to_string(::getpid()) + "-1.tmp",
                             "Sol.xml"}));
}

TEST_F(TextWriterTest, WriteErrorKeepsTheOldFile) {
    // A file size limit makes write() fail as a full disk would.
    auto path = Put("out.txt", "old\r\n");
    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ would by default end the process; when it is ignored, write() fails with EFBIG
    // instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, as an ordinary process could not raise the hard one again.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string what;
    try {
        TextWriter w(path);
        // 100 lines of 102 bytes make 10200, well over the limit of 1000. Buffering decides
        // whether a WriteLine or the Commit fails, so both are inside the try.
        for (int i = 0; i < 100; ++i) w.WriteLine(std::string(100, 'x'));
        w.Commit();
    } catch (const std::runtime_error& e) {
        what = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler are put back before the checks, so that they do not affect the test's own
    // output or later tests.
    std::signal(SIGXFSZ, oldHandler);
    // Had nothing been thrown, what would be empty and this check would fail.
    EXPECT_NE(what.find(path.string()), std::string::npos) << what;
    EXPECT_EQ(Slurp(path), "old\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
}

TEST_F(TextWriterTest, UseAfterCommitIsAnError) {
    TextWriter w(dir_ / "a.txt");
    w.Commit();
    // Misuse gives a logic_error, distinct from the runtime_error of a failed save.
    EXPECT_THROW(w.WriteLine("x"), std::logic_error);
    EXPECT_THROW(w.Commit(), std::logic_error);
    // Commit without a line still creates the file, and the refused line did not reach it.
    EXPECT_EQ(Slurp(dir_ / "a.txt"), "");
}
