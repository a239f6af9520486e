// Self-registration and creation: the built libtabulon from the program
// folder, loaded with the real loader, against a temporary registry file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/com/registry.h"
#include "platform/com/server.h"
#include "report/grid/tabulon_control.h"
#include "tabulon/itabulon.h"

namespace tabulon {
namespace {

using namespace platform::com;
namespace fs = std::filesystem;

// Drives the built library through its exported COM entry points and checks what registering
// writes, what can then be created, and when the library may be unloaded. For each test the
// fixture makes a temporary folder, points the registry path at it and only then looks up the
// exports. Registering writes the registry file, which CreateInstance later consults to find the
// class, so most tests register first. The last two tests cover a file that cannot be replaced and
// one whose contents are damaged.
const std::string kLibrary = SOLWICK_BIN_DIR "/libtabulon.so";

// The symbol is cast without any check, so Fn must match the exported function's real signature. A
// failed lookup throws with the loader's message, which fails the test.
template <class Fn>
Fn Export(const char* name) {
    std::string error;
    void* symbol = ComponentExport(kLibrary, name, &error);
    if (!symbol) throw std::runtime_error(error);
    return reinterpret_cast<Fn>(symbol);
}

// Reads in binary so that files can be compared byte for byte; one that cannot be opened gives an
// empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the caller goes on.
    std::ofstream(p, std::ios::binary) << text;
}

class RegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/tabulon-registry-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        registry_ = dir_ / "com-registry";
        // Must come before any registering, so that the tests write to their own file.
        SetRegistryPath(registry_.string());
        registerServer_ = Export<DllRegisterServerFn>("DllRegisterServer");
        unregisterServer_ = Export<DllUnregisterServerFn>("DllUnregisterServer");
        getClassObject_ = Export<DllGetClassObjectFn>("DllGetClassObject");
        canUnloadNow_ = Export<DllCanUnloadNowFn>("DllCanUnloadNow");
    }
    void TearDown() override {
        ::chmod(dir_.c_str(), 0755);
        std::error_code ec;
        // A folder without write permission would keep remove_all from deleting its contents. Only
        // one test creates it, so the error for a missing folder is ignored.
        fs::permissions(dir_ / "locked", fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    std::vector<ClassRecord> Records() {
        std::vector<ClassRecord> records;
        std::string error;
        EXPECT_TRUE(ParseRegistry(ReadFile(registry_), records, error)) << error;
        return records;
    }
    // The report inside an instance the library made.
    static const TTabulon& ReportOf(ITabulon* instance) {
        // The downcast holds only for objects of this class, and the reference must not outlive
        // the instance.
        return static_cast<TabulonControl*>(instance)->Report();
    }

    fs::path dir_, registry_;
    DllRegisterServerFn registerServer_;
    DllUnregisterServerFn unregisterServer_;
    DllGetClassObjectFn getClassObject_;
    DllCanUnloadNowFn canUnloadNow_;
};

TEST_F(RegistrationTest, RegisteringWritesOneRecord) {
    ASSERT_EQ(registerServer_(), S_OK);
    std::vector<ClassRecord> records = Records();
    ASSERT_EQ(records.size(), 1u);
    const ClassRecord& r = records[0];
    EXPECT_EQ(r.clsid, CLSID_Tabulon);
    EXPECT_EQ(FormatGuid(r.clsid), "{A5DA6E97-1D4C-4708-B705-84A45716B4DD}");
    EXPECT_EQ(r.progId, "Tabulon.Tabulon");
    // The stored path is absolute with symbolic links resolved, however the library was addressed
    // when loading it.
    EXPECT_EQ(r.server, fs::canonical(kLibrary).string());
    EXPECT_EQ(r.threadingModel, "Apartment");
    EXPECT_EQ(FormatGuid(r.typeLib), "{E8C63B19-3CCB-4587-B87D-EEB965B1E994}");
    EXPECT_EQ(r.version, "1.0");

    // Registering again replaces the class's record instead of adding a second, and leaves no
    // temporary file behind.
    ASSERT_EQ(registerServer_(), S_OK);
    EXPECT_EQ(Records().size(), 1u);
    EXPECT_FALSE(fs::exists(registry_.string() + ".tmp"));
}

TEST_F(RegistrationTest, CreatesByClsidAndByProgId) {
    ASSERT_EQ(registerServer_(), S_OK);
    for (const char* name : {"{A5DA6E97-1D4C-4708-B705-84A45716B4DD}",
                             "{a5da6e97-1d4c-4708-b705-84a45716b4dd}", "tabulon.TABULON"}) {
        ComPtr<ITabulon> instance;
        std::string error;
        ASSERT_EQ(CreateInstance(name, IID_ITabulon, instance, &error), S_OK) << name << error;
        // Starts as false, so that true can only come from the call.
        bool saved = false;
        EXPECT_EQ(instance->get_Saved(saved), S_OK);
        EXPECT_TRUE(saved);
        EXPECT_EQ(ReportOf(instance.Get()).ColCount, 30);
        EXPECT_EQ(ReportOf(instance.Get()).RowPole.Titles.back(), "100");
    }
    ComPtr<IUnknown> unknown;
    // The class exists but does not offer the events interface, which is a different error from an
    // unknown class.
    EXPECT_EQ(CreateInstance("Tabulon.Tabulon", IID_ITabulonEvents, unknown), E_NOINTERFACE);
}

TEST_F(RegistrationTest, CanUnloadOnlyWhenNothingIsAlive) {
    ASSERT_EQ(registerServer_(), S_OK);
    EXPECT_EQ(canUnloadNow_(), S_OK);
    ComPtr<ITabulon> instance;
    ASSERT_EQ(CreateInstance("Tabulon.Tabulon", IID_ITabulon, instance), S_OK);
    EXPECT_EQ(canUnloadNow_(), S_FALSE);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject_(CLSID_Tabulon, IID_IClassFactory, factory.ReceiveVoid()), S_OK);
    ASSERT_EQ(factory->LockServer(true), S_OK);
    instance.Reset();
    // The instance is gone, so now the server lock keeps the library loaded.
    EXPECT_EQ(canUnloadNow_(), S_FALSE);
    ASSERT_EQ(factory->LockServer(false), S_OK);
    // The factory pointer is still held here: only instances and locks count, not a factory
    // reference.
    EXPECT_EQ(canUnloadNow_(), S_OK);

    ComPtr<IClassFactory> other;
    // An interface id passed as the class id names no class that the library can make.
    EXPECT_EQ(getClassObject_(IID_ITabulon, IID_IClassFactory, other.ReceiveVoid()),
              CLASS_E_CLASSNOTAVAILABLE);
}

TEST_F(RegistrationTest, UnregisteredClassesAreNotCreated) {
    ASSERT_EQ(registerServer_(), S_OK);
    ASSERT_EQ(unregisterServer_(), S_OK);
    EXPECT_TRUE(Records().empty());
    ComPtr<ITabulon> instance;
    EXPECT_EQ(CreateInstance("{A5DA6E97-1D4C-4708-B705-84A45716B4DD}", IID_ITabulon, instance),
              REGDB_E_CLASSNOTREG);
    // A missing file means that nothing is registered; it is not reported as damage.
    fs::remove(registry_);
    EXPECT_EQ(CreateInstance("Tabulon.Tabulon", IID_ITabulon, instance), REGDB_E_CLASSNOTREG);
}

TEST_F(RegistrationTest, AFolderThatCannotBeWrittenKeepsThePreviousFile) {
    // TearDown restores the permissions of a folder with exactly this name.
    fs::path folder = dir_ / "locked";
    fs::create_directory(folder);
    fs::path registry = folder / "com-registry";
    SetRegistryPath(registry.string());
    ASSERT_EQ(registerServer_(), S_OK);
    const std::string before = ReadFile(registry);
    if (geteuid() == 0) {
        // Permissions do not stop root: block the temporary file instead.
        fs::create_directory(registry.string() + ".tmp");
    } else {
        // The old file stays readable, but no entry can be created or renamed in the folder.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
    EXPECT_EQ(registerServer_(), E_FAIL);
    EXPECT_EQ(ReadFile(registry), before);
}

TEST_F(RegistrationTest, ADamagedFileIsReportedAndReplacedByRegistering) {
    ASSERT_EQ(registerServer_(), S_OK);
    const std::string good = ReadFile(registry_);
    const std::string damaged[] = {
        good.substr(0, good.size() / 2),   // cut off in a line
        good.substr(0, good.rfind("Version")),  // cut off after a line
        "\x89PNG\r\n\x1a\n garbage\n",
        "SolwickComRegistry 1\n[{A5DA6E97-1D4C-4708-B705-84A45716B4DD}]\nProgID=Tabulon.Tabulon\n"
        "Server=relative/libtabulon.so\nThreadingModel=Apartment\nTypeLib={E8C63B19-3CCB-4587-"
        "B87D-EEB965B1E994}\nVersion=1.0\n",
        "",
    };
    // Each text must give E_FAIL, not "class not registered". The relative server path counts as
    // damage although its lines are complete.
    for (const std::string& text : damaged) {
        WriteFile(registry_, text);
        ComPtr<ITabulon> instance;
        std::string error;
        EXPECT_EQ(CreateInstance("Tabulon.Tabulon", IID_ITabulon, instance, &error), E_FAIL);
        EXPECT_NE(error.find("damaged"), std::string::npos) << error;
        ASSERT_EQ(registerServer_(), S_OK);
        // Registering starts afresh from a damaged file and must produce the same bytes as before,
        // so the output may not depend on time or on the old contents.
        EXPECT_EQ(ReadFile(registry_), good);
        EXPECT_EQ(CreateInstance("Tabulon.Tabulon", IID_ITabulon, instance), S_OK);
    }
}

}  // namespace
}  // namespace tabulon
