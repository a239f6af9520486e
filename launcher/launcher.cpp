#include "launcher/launcher.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <system_error>

#include "launcher/captions.h"
#include "launcher/engine_files.h"
#include "launcher/engine_names.h"
#include "launcher/engine_needs.h"
#include "launcher/file_opener.h"
#include "launcher/form_fields.h"
#include "launcher/idd.h"
#include "launcher/idf_conversion.h"
#include "launcher/idf_text.h"
#include "launcher/input_nodes.h"
#include "launcher/messages.h"
#include "launcher/run_lock.h"
#include "launcher/solution.h"
#include "launcher/system_needs.h"
#include "platform/process/process.h"
#include "platform/text/codepage.h"
#include "platform/text/failure.h"
#include "platform/text/idf_line.h"
#include "platform/text/line_reader.h"
#include "platform/text/text_writer.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language.h"
#include "platform/xml/xml.h"

namespace solwick {

namespace fs = std::filesystem;
using platform::ui::CurrentDialogs;

namespace {

void Show(const std::string& text) { CurrentDialogs().ShowMessage(text); }

struct Precondition {
    bool holds;
    const std::string& message;
};

// Commands test their preconditions in a fixed order and show the first
// failing one's message; true when all hold.
bool Require(std::initializer_list<Precondition> checks) {
    for (const auto& c : checks)
        if (!c.holds) {
            Show(c.message);
            return false;
        }
    return true;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// The names of the input as the engine sees them; none when it cannot be
// read.
EngineNames NamesOf(const std::string& idfPath) {
    try {
        return EngineNames::FromInput(platform::text::ReadWholeFile(idfPath));
    } catch (const std::exception&) {
        return {};
    }
}

// The names of the input the engine takes for one, a line each.
std::vector<std::string> MergedNames(const std::string& idfPath) {
    std::vector<std::string> lines;
    const EngineNames names = NamesOf(idfPath);
    for (const EngineNames::Clash& clash : names.Clashes()) {
        std::string names;
        for (const std::string& name : clash.names) {
            if (!names.empty()) names += ", ";
            names += "\"" + platform::text::Utf8OrGbkToUtf8(name) + "\"";
        }
        lines.push_back(Format(Msg().MsgMergedNames,
                               {names, platform::text::Utf8OrGbkToUtf8(clash.engineForm)}));
    }
    return lines;
}

// Why IDF File cannot write its working copies `files` (in the solution's
// folders), naming the folder; nothing when it can.
std::optional<std::string> WorkingCopiesRefused(std::initializer_list<std::string> files) {
    for (const std::string& file : files) {
        const fs::path path(file);
        const std::string folder = path.parent_path().string();
        if (::access(folder.c_str(), W_OK) != 0)
            return Format(Msg().MsgSolutionFolderNotWritable,
                          {folder, platform::text::SystemReason(errno).In(IsChinese())});
        if (std::optional<platform::text::Bilingual> why = platform::text::ReplaceRefusal(path))
            return Format(Msg().MsgSolutionFolderNotWritable,
                          {folder, Format(Msg().MsgWorkingCopyRefused,
                                          {path.filename().string(), why->In(IsChinese())})});
    }
    return std::nullopt;
}

// The objects of one kind of the input whose names differ only in letter
// case, a line per name as the engine reads it; none when it cannot be read.
std::vector<std::string> CaseClashLines(const std::string& idfPath, const Idd& idd) {
    std::vector<std::string> lines;
    std::string text;
    try {
        text = platform::text::ReadWholeFile(idfPath);
    } catch (const std::exception&) {
        return lines;
    }
    for (const CaseClash& clash : CaseClashes(text, idd)) {
        std::string objects;
        for (const auto& [type, name] : clash.objects) {
            if (!objects.empty()) objects += ", ";
            objects += type + " \"" + platform::text::Utf8OrGbkToUtf8(name) + "\"";
        }
        lines.push_back(Format(Msg().MsgMergedNames,
                               {objects, platform::text::Utf8OrGbkToUtf8(clash.engineForm)}));
    }
    return lines;
}

// `pattern` with the file and the fault's reason, and the file's lines from
// where it went wrong.
std::string FaultMessage(const std::string& pattern, const std::string& file,
                         const InputFault& fault, std::string_view text) {
    std::string message = Format(pattern, {file, fault.reason});
    if (fault.line > 0)
        if (std::string lines = TextExcerpt(text, fault.line); !lines.empty())
            message += "\n\n" + lines;
    return message;
}

// `heading` and a line of its own for each of `lines`.
std::string Listed(const std::string& heading, const std::vector<std::string>& lines) {
    std::string text = heading;
    for (const std::string& line : lines) text += "\n" + line;
    return text;
}

// The program folder's table of where each engine field is typed; none
// when it cannot be read (fields are then named by the engine's names).
void UseFormFields(const std::string& programDir) {
    try {
        SetFormFields(FormFields::LoadFile(programDir + "/" + kFormFieldsFile));
    } catch (const std::exception&) {
        SetFormFields({});
    }
}

// Why a program did not start, in the launcher's language.
std::string NotStartedReason(const platform::process::RunResult& run) {
    return run.errorText.english.empty() ? run.error : run.errorText.In(IsChinese());
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The inlets nothing feeds, the outlets that are outdoor air nodes and the
// components nothing holds in the assembled input; none when it cannot be
// read.
InputNodeNotes NodeNotesOf(const std::string& idfPath, const Idd& idd,
                           const ObjectClasses& classes) {
    try {
        return NoteInputNodes(platform::text::ReadWholeFile(idfPath), idd, classes);
    } catch (const std::exception&) {
        return {};
    }
}

SystemNotes SystemNotesOf(const std::string& idfPath, const Idd& idd,
                          const ObjectClasses& classes) {
    try {
        return NoteSystemNeeds(platform::text::ReadWholeFile(idfPath), idd, classes);
    } catch (const std::exception&) {
        return {};
    }
}

// The lines of `missing` that are not of the objects `of` (type, name).
std::vector<std::string> MissingOfOthers(
    const std::vector<std::string>& missing,
    const std::vector<std::pair<std::string, std::string>>& of) {
    std::vector<std::string> kept;
    for (const std::string& line : missing)
        if (std::none_of(of.begin(), of.end(), [&](const auto& o) {
                return line.rfind(Format(Msg().MsgMissingValue, {o.first, o.second, ""}), 0) == 0;
            }))
            kept.push_back(line);
    return kept;
}

}  // namespace

Launcher::Launcher(std::string programDir) : programDir_(std::move(programDir)) {
    while (programDir_.size() > 1 && programDir_.back() == '/') programDir_.pop_back();
}

Launcher::~Launcher() = default;

void Launcher::Create() {
    solutionName_.clear();
    solutionDir_.clear();
    try {
        WriteEnergyPlusIni(programDir_);
    } catch (const std::exception& e) {
        CurrentDialogs().ShowMessage(
            Format(Msg().MsgIniNotWritten,
                   {programDir_ + "/EPWorkSpace/Energy+.ini", platform::ui::ErrorReason(e)}),
            {}, platform::ui::MessageKind::Error);
    }
}

void Launcher::SetSolution(const std::string& name, const std::string& dir) {
    solutionName_ = name;
    solutionDir_ = name.empty() ? std::string() : dir;
}

std::string Launcher::BdlPath() const { return solutionDir_ + "/BDL/" + solutionName_ + ".bdl"; }
std::string Launcher::HvacPath() const { return solutionDir_ + "/HVAC/" + solutionName_ + ".xml"; }
std::string Launcher::IdfPath() const { return solutionDir_ + "/output/" + solutionName_ + ".idf"; }
std::string Launcher::EpwPath() const {
    return solutionDir_ + "/weather/" + solutionName_ + ".epw";
}
std::string Launcher::ErrPath() const { return solutionDir_ + "/output/" + solutionName_ + ".err"; }
std::string Launcher::EndPath() const { return solutionDir_ + "/output/" + solutionName_ + ".end"; }
std::string Launcher::RunRecordPath() const {
    return solutionDir_ + "/output/" + solutionName_ + ".run";
}
std::string Launcher::ReportPath() const {
    return solutionDir_ + "/output/" + solutionName_ + "Table.html";
}

void Launcher::OpenSolution() {
    auto file = CurrentDialogs().PickOpenFile(CaptionOf(MainWindowCaptions(), "OpenSolutionDialog"),
                                              {{"XML File", "*.xml"}}, solutionDir_);
    if (!file) return;
    if (file->find_first_of(" \t") != std::string::npos) {
        Show(Msg().MsgSolutionPathBlank);
        return;
    }
    auto doc = platform::xml::XmlDocument::LoadFile(*file);
    auto root = doc.Root();
    if (!root || platform::text::LowerAscii(root.Name()) != "root") {
        Show(Msg().MsgInvalidSolution);
        return;
    }
    if (root.ChildCount() < 2)
        throw std::runtime_error(*file + ": the solution file names no solution");
    std::string name = root.Child(1).Text();
    if (auto problem = CheckSolutionName(name)) {
        Show(*problem);
        return;
    }
    if (auto fault = SolutionFileFault(*file, programDir_)) {
        Show(Format(Msg().MsgNotSolutionFile, {*file, *fault}));
        return;
    }
    std::string dir = fs::absolute(*file).parent_path().lexically_normal().string();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // The editor works on the solution config.xml names: without it, the
    // solution is not opened.
    try {
        WriteConfigXml(programDir_, LanguageName(), name, dir);
    } catch (const std::exception& e) {
        Show(
            Format(Msg().MsgProgramFolderNotWritable, {programDir_, platform::ui::ErrorReason(e)}));
        return;
    }
    solutionName_ = name;
    solutionDir_ = dir;
}

void Launcher::ImportWeatherFile() {
    // Without a solution the copy would go to "/weather/.epw", in no
    // solution: refused like the other commands.
    if (!Require({{HasSolution(), Msg().MsgNoSolution}})) return;
    auto file = CurrentDialogs().PickOpenFile(
        CaptionOf(MainWindowCaptions(), "OpenEpwDialog"),
        {{CaptionOf(MainWindowCaptions(), "EpwFilter"), "*.epw"}}, solutionDir_ + "/weather");
    if (!file) return;
    fs::path folder = solutionDir_ + "/weather";
    std::error_code ec;
    if (!fs::is_directory(folder, ec) && !fs::create_directories(folder, ec)) {
        Show(Format(Msg().MsgFolderNotCreated, {folder.string(), platform::ui::ErrorReason(ec)}));
        return;
    }
    // The file is read as a weather file first: one that is none leaves the
    // solution's weather in place.
    try {
        platform::text::LineReader in(*file);
        if (std::optional<std::string> fault = WeatherFileFault(in)) {
            CurrentDialogs().ShowMessage(Format(Msg().MsgNotWeatherFile, {*file, *fault}), {},
                                         platform::ui::MessageKind::Warning);
            return;
        }
        // The engine stops on a weather file that begins with the mark some
        // editors put before UTF-8 text: it is dropped.
        CopyFileReplacing(*file, EpwPath(), true);
    } catch (const std::exception& e) {
        Show(Format(Msg().MsgCopyFailed, {*file, EpwPath(), platform::ui::ErrorText(e)}));
    }
}

void Launcher::ViewIdfFile() {
    if (!Require({{HasSolution(), Msg().MsgNoSolution}, {Exists(IdfPath()), Msg().MsgNoIdfFile}}))
        return;
    OpenFile(IdfPath(), true);
}

void Launcher::ImportBuildingModel() {
    if (!Require({{HasSolution(), Msg().MsgNoSolution}})) return;
    auto file =
        CurrentDialogs().PickOpenFile(CaptionOf(MainWindowCaptions(), "OpenIDFDialog"),
                                      {{CaptionOf(MainWindowCaptions(), "IdfFilter"), "*.idf"},
                                       {CaptionOf(MainWindowCaptions(), "BdlFilter"), "*.bdl"}},
                                      solutionDir_ + "/BDL");
    if (!file) return;
    // The file is read as simulation input first: one that is none leaves
    // the building model in place.
    const Idd* idd = Dictionary();
    if (!idd) return;
    try {
        std::string text = platform::text::ReadWholeFile(*file);
        std::vector<std::string> replaced;
        std::optional<InputFault> fault = BuildingTextToGbk(text, &replaced);
        const std::string& pattern =
            fault ? Msg().MsgBuildingNotImported : Msg().MsgNotSimulationInput;
        if (!fault) fault = SimulationInputFault(text, *idd);
        if (fault) {
            CurrentDialogs().ShowMessage(FaultMessage(pattern, *file, *fault, text), {},
                                         platform::ui::MessageKind::Warning);
            return;
        }
        ImportBuildingModelText(text, BdlPath());
        if (!replaced.empty())
            CurrentDialogs().ShowMessage(Listed(Msg().MsgCommentsReplaced, replaced), {},
                                         platform::ui::MessageKind::Warning);
    } catch (const std::exception& e) {
        Show(Format(Msg().MsgCopyFailed, {*file, BdlPath(), platform::ui::ErrorText(e)}));
    }
}

void Launcher::HvacSystem() {
    if (!Require({{HasSolution(), Msg().MsgNoSolution}})) return;
    // The editor takes this window's solution, not the one config.xml names:
    // another window on this program folder may have written it since.
    (void)RunAndWait(programDir_ + "/" + kEditorProgram,
                     EditorArguments(LanguageName(), solutionName_, solutionDir_));
}

const Idd* Launcher::Dictionary(const std::string& note) {
    if (!idd_) {
        std::string path = programDir_ + "/" + kIddFileName;
        try {
            idd_ = std::make_unique<Idd>(Idd::LoadFile(path));
        } catch (const std::exception& e) {
            std::string text =
                Format(Msg().MsgDictionaryMissing, {path, platform::ui::ErrorReason(e)});
            if (!note.empty()) text += "\n\n" + note;
            Show(text);
            return nullptr;
        }
    }
    return idd_.get();
}

void Launcher::IdfOutput() {
    if (!Require({{HasSolution(), Msg().MsgInvalidSolution},
                  {Exists(BdlPath()), Msg().MsgNoBdlFile},
                  {Exists(HvacPath()), Msg().MsgNoHvacFile}}))
        return;
    // The input in the output folder is replaced whole or not at all: a
    // failure keeps the one assembled before (Report Setup's choices in it)
    // and says so.
    const std::string output = IdfPath();
    const std::string kept =
        Exists(output) ? Format(Msg().MsgPreviousInputKept, {output}) : std::string();
    const Idd* idd = Dictionary(kept);
    if (!idd) return;
    ConversionResult converted;
    std::vector<std::string> replaced;
    const std::string a = BdlPath() + ".idf";
    const std::string b = HvacPath() + ".idf";
    // IDF File keeps copies of its own beside the building model and the
    // project: where they cannot be written, the folder is named, not them.
    if (std::optional<std::string> why = WorkingCopiesRefused({a, b, HvacPath() + "XXX"})) {
        CurrentDialogs().ShowMessage(kept.empty() ? *why : *why + "\n\n" + kept, {},
                                     platform::ui::MessageKind::Error);
        return;
    }
    try {
        // The building model goes in as its import takes a file: in GBK,
        // without a byte order mark, and not at all when it is damaged (a
        // file another program cut short or wrote over).
        std::string building = platform::text::ReadWholeFile(BdlPath());
        std::optional<InputFault> fault = BuildingTextToGbk(building, &replaced);
        if (!fault) fault = SimulationInputFault(building, *idd);
        if (fault) {
            std::string text =
                FaultMessage(Msg().MsgBuildingModelRefused, BdlPath(), *fault, building);
            if (!kept.empty()) text += "\n\n" + kept;
            CurrentDialogs().ShowMessage(text, {}, platform::ui::MessageKind::Warning);
            return;
        }
        WriteBuildingIdf(building, a);
        UseFormFields(programDir_);
        converted = ConvertHvacXmlToIdf(HvacPath(), idd);
        NoteUnknownZones(converted, ObjectNamesOfType(a, "Zone"), ObjectNamesOfType(a, "ZoneList"),
                         *idd);
        NoteInternalSources(converted, building, *idd);
        NoteRefrigerants(converted, ObjectNamesOfType(a, "FluidProperties:Name"));
        NoteFrozenPonds(converted, building, *idd);
        RemoveDuplicateSchedules(a, b);
        platform::text::TextWriter out(output);
        AppendTextFile(a, out);
        AppendTextFile(b, out);
        // The engine stops on a second object of a unique type: one the
        // building or HVAC part has already is not taken from Report.txt.
        std::unordered_set<std::string> present = UniqueObjectTypes(a, *idd);
        present.merge(UniqueObjectTypes(b, *idd));
        AppendTextFileSkipping(programDir_ + "/" + kReportFile, out, present);
        out.Commit();
    } catch (const std::exception& e) {
        if (kept.empty()) throw;
        throw std::runtime_error(platform::ui::ErrorText(e) + "\n\n" + kept);
    }
    Show(kConvertComplete);
    // What the input lacks: objects of zone groups without a zone node,
    // values no engine field takes, required fields without a value; node
    // lists more than one zone group claims; inlets nothing feeds, outlets
    // declared outdoor air; objects the engine cannot run and zones the
    // building does not have.
    std::string text;
    auto section = [&text](const std::string& heading, const std::vector<std::string>& lines) {
        if (lines.empty()) return;
        if (!text.empty()) text += "\n\n";
        text += Listed(heading, lines);
    };
    section(Msg().MsgCommentsReplaced, replaced);
    const InputNodeNotes nodes = NodeNotesOf(output, *idd, converted.classes);
    // Where a component cannot stand comes before what it lacks there.
    section(Msg().MsgPlacesRefused, Joined(converted.places, nodes.brokenBranches));
    // The objects naming nothing drawn come first, their blanks unlisted:
    // the user deletes them or points them at the drawing.
    const SystemNotes system = SystemNotesOf(output, *idd, converted.classes);
    section(Msg().MsgObjectsLeftOut, converted.leftOut);
    section(Msg().MsgObjectsLeftOver, system.leftOver);
    section(Msg().MsgZoneGroupsWithoutZones, converted.noZones);
    section(Msg().MsgPortsWithoutBranch, converted.portsWithoutBranch);
    section(Msg().MsgValuesUnwritten, converted.unwritten);
    section(Msg().MsgValuesMissing, MissingOfOthers(converted.missing, system.leftOverObjects));
    section(Msg().MsgBlankSizes, converted.blankSizes);
    section(Msg().MsgListsShared, converted.shared);
    section(Msg().MsgUniquesRepeated, converted.repeated);
    section(Msg().MsgNamesMerged, MergedNames(output));
    section(Msg().MsgNamesCaseOnly, CaseClashLines(output, *idd));
    section(Msg().MsgPortsUnlinked, nodes.unfed);
    section(Msg().MsgOutletsOutdoor, nodes.outdoorOutlets);
    section(Msg().MsgObjectsCannotRun, converted.cannotRun);
    section(Msg().MsgSystemLacks, system.lacking);
    section(Msg().MsgConditionsUnmet, converted.conditions);
    section(Msg().MsgSetpointsMissing, converted.setpoints);
    section(Msg().MsgObjectsIdle, Joined(converted.idle, nodes.unheld));
    section(Msg().MsgWarnedEachStep, converted.warned);
    section(Msg().MsgZonesUnknown, converted.unknownZones);
    if (!text.empty()) CurrentDialogs().ShowMessage(text, {}, platform::ui::MessageKind::Warning);
}

void Launcher::ReportSetup() {
    if (!Require({{HasSolution(), Msg().MsgNoSolution}, {Exists(IdfPath()), Msg().MsgNoIdfFile}}))
        return;
    reportIdfPath_ = IdfPath();
    if (reportSetup_)
        reportSetup_(reportIdfPath_);
    else
        Show(Msg().MsgReportSetupMissing);
}

namespace {

// The script's own lines in its output ("RunEPlus.sh: ..."), gathered as
// the output comes; at most a few.
class ScriptNotes {
public:
    void Add(std::string_view text) {
        for (char c : text) {
            if (c != '\n') {
                if (partial_.size() < 4096) partial_ += c;
                continue;
            }
            if (partial_.rfind(kPrefix, 0) == 0 && lines_.size() < 8)
                lines_.push_back(partial_.substr(std::string_view(kPrefix).size()));
            partial_.clear();
        }
    }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    static constexpr const char* kPrefix = "RunEPlus.sh: ";
    std::string partial_;
    std::vector<std::string> lines_;
};

MessageCounts CountsOf(const std::string& errPath) {
    try {
        platform::text::LineReader in(errPath);
        return ErrorFileCounts(in);
    } catch (const std::exception&) {
        return {};
    }
}

// Lines of the engine (GBK) as one text, the input's names given back.
std::string EngineLines(const std::vector<std::string>& lines, const EngineNames& names) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\n';
        text += names.Restore(line);
    }
    return platform::text::Utf8OrGbkToUtf8(text);
}

// A folder of the run's own for the engine, in the output folder; empty,
// with errno set, when none can be made.
std::string MakeWorkspace(const std::string& output, const std::string& name) {
    std::string pattern = output + name + ".EPWorkSpace.XXXXXX";
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// The output folder cannot be written, and why (`err`, an errno value).
std::string OutputNotWritable(const std::string& output, int err) {
    std::string folder = output;
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return Format(Msg().MsgOutputNotWritable,
                  {folder, platform::text::SystemReason(err).In(IsChinese())});
}

// The run's CSV results.
constexpr const char* kCsvResults[] = {".csv", "Meter.csv", "Zsz.csv", "Ssz.csv", "Table.csv"};

}  // namespace

void Launcher::Simulation() {
    if (!Require({{HasSolution(), Msg().MsgNoSolution},
                  {Exists(IdfPath()), Msg().MsgNoIdfFile},
                  {Exists(EpwPath()), Msg().MsgNoEpwFile}}))
        return;
    const std::string output = solutionDir_ + "/output/";
    const std::string script = programDir_ + "/" + kSimulationScript;
    // One run of an input at a time, from any window or shell: a second one
    // would remove or replace the results of the first. The script gets the
    // lock, so it lasts as long as the run, and the names and the record
    // below are still this run's.
    const RunLock lock(output + solutionName_ + kRunLockSuffix);
    if (lock.Busy()) {
        CurrentDialogs().ShowMessage(Format(Msg().MsgSimulationRunning, {IdfPath()}), {},
                                     platform::ui::MessageKind::Warning);
        return;
    }
    auto finish = [this](const std::string& text, bool completed) {
        if (monitor_) monitor_->Finished(text, completed);
    };
    auto notStarted = [&](const std::string& why) {
        const std::string text = Format(Msg().MsgSimulationNotStarted, {why});
        finish(text, false);
        CurrentDialogs().ShowMessage(text, {}, platform::ui::MessageKind::Error);
    };
    // The lock, and the workspace below, are the run's first writes to the
    // output folder: one they fail in says why, and nothing runs.
    if (!lock.Held()) {
        const std::string reason = platform::text::SystemReason(lock.Error()).In(IsChinese());
        notStarted(lock.FileExisted() ? Format(Msg().MsgLockNotOpened,
                                               {output + solutionName_ + kRunLockSuffix, reason})
                                      : OutputNotWritable(output, lock.Error()));
        return;
    }
    std::atomic<bool> cancel{false};
    ScriptNotes notes;
    const EngineNames names = NamesOf(IdfPath());
    // Removed whatever happens, Cancel included: the script cannot clean up
    // after a kill.
    struct Workspace {
        std::string path;
        ~Workspace() {
            std::error_code ec;
            if (!path.empty()) fs::remove_all(path, ec);
        }
    } workspace{MakeWorkspace(output, solutionName_)};
    if (workspace.path.empty()) {
        notStarted(OutputNotWritable(output, errno));
        return;
    }
    platform::process::RunOptions options;
    options.workingDirectory = programDir_;
    options.environment = {{"RUNEPLUS_WORKSPACE", workspace.path},
                           {"RUNEPLUS_LOCK_FD", std::to_string(kRunLockDescriptor)}};
    options.passedFiles = {{lock.Descriptor(), kRunLockDescriptor}};
    // The script's own lines in the launcher's language.
    if (IsChinese()) options.environment.push_back({"RUNEPLUS_LANGUAGE", "Chinese"});
    options.mergeErrorOutput = true;
    options.cancel = &cancel;
    options.onOutput = [&](std::string_view text) {
        notes.Add(text);
        if (monitor_) monitor_->Output(text);
    };
    platform::process::RunResult run;
    auto work = [&] {
        run = platform::process::Run(
            script, {solutionName_, solutionName_, output, output, solutionDir_ + "/weather/"},
            options);
    };
    if (monitor_)
        monitor_->Run(work, cancel);
    else if (wait_)
        wait_(work);
    else
        work();

    // Nothing ran: the last run's results and its record stay as they are.
    if (!run.started || (!run.cancelled && !run.crashed && run.exitCode == kRunNotStarted)) {
        std::string why;
        for (const std::string& note : notes.Lines()) why += (why.empty() ? "" : "\n") + note;
        if (!run.started) why = Format(Msg().MsgProgramNotStarted, {script, NotStartedReason(run)});
        if (why.empty()) why = Format(Msg().MsgExitStatus, {std::to_string(run.exitCode)});
        notStarted(why);
        return;
    }
    if (run.cancelled) {  // only a monitor cancels; the run's files are gone
        finish(Msg().MsgSimulationCancelled, false);
        return;
    }
    // The names the engine changed, given back before anyone reads the CSV
    // results or the report.
    std::vector<std::string> restoreNotes;
    for (const char* suffix : kCsvResults) {
        const std::string csv = output + solutionName_ + suffix;
        try {
            if (Exists(csv)) RestoreNamesInFile(csv, names);
        } catch (const std::exception& e) {
            restoreNotes.push_back(
                Format(Msg().MsgNamesNotRestored, {csv, platform::ui::ErrorText(e)}));
        }
    }
    try {
        if (Exists(ReportPath())) RestoreNamesInPage(ReportPath(), names);
    } catch (const std::exception& e) {
        restoreNotes.push_back(
            Format(Msg().MsgNamesNotRestored, {ReportPath(), platform::ui::ErrorText(e)}));
    }
    const bool hasErr = Exists(ErrPath());
    const MessageCounts counts = hasErr ? CountsOf(ErrPath()) : MessageCounts{};
    const std::string countsText = MessageCountsText(counts.warnings, counts.severe);
    const std::string viewerNote = hasErr ? ShowErrorFile() : std::string();
    if (!run.ok()) {
        // The error file says why; show its end, as the viewer may not come up.
        std::string how = run.crashed ? Format(Msg().MsgEndedBySignal, {std::to_string(run.signal)})
                                      : Format(Msg().MsgExitStatus, {std::to_string(run.exitCode)});
        if (hasErr) how = Format(Msg().MsgEndAndCounts, {how, countsText});
        // The error file says why: its severe errors first (the end alone
        // may not name what failed), then its end.
        ErrorExcerpt excerpt;
        try {
            if (hasErr) {
                platform::text::LineReader in(ErrPath());
                excerpt = ErrorFileExcerpt(in, 24, 12);
            }
        } catch (const std::exception&) {
        }
        if (excerpt.severeCut) excerpt.severe.push_back(Msg().MsgFileExcerptCut);
        const std::string tail = EngineLines(excerpt.tail, names);
        std::string text = tail.empty() ? Format(Msg().MsgSimulationNoErr, {how, ErrPath()})
                           : excerpt.severe.empty()
                               ? Format(Msg().MsgSimulationFailed, {how, ErrPath(), tail})
                               : Format(Msg().MsgSimulationFailedSevere,
                                        {how, ErrPath(), EngineLines(excerpt.severe, names), tail});
        for (const std::string& note : restoreNotes) text += "\n\n" + note;
        if (!viewerNote.empty()) text += "\n\n" + viewerNote;
        const std::string verdict = Format(Msg().MsgSimulationNotCompleted, {how});
        RecordRun(false, verdict);
        finish(verdict, false);
        CurrentDialogs().ShowMessage(text, {}, platform::ui::MessageKind::Error);
        return;
    }
    // Completed; what the script noted (no CSV results) and a viewer that
    // did not come up are notes, not failures.
    std::string text = Format(Msg().MsgSimulationCompleted, {countsText});
    RecordRun(true, text);
    bool noted = false;
    for (const std::string& note : notes.Lines()) {
        text += "\n\n" + note;
        noted = true;
    }
    for (const std::string& note : restoreNotes) {
        text += "\n\n" + note;
        noted = true;
    }
    if (!viewerNote.empty()) {
        text += "\n\n" + viewerNote;
        noted = true;
    }
    finish(text, true);
    if (!monitor_ && noted) Show(text);
}

void Launcher::ViewReport() {
    if (!Require({{HasSolution(), Msg().MsgNoSolution}})) return;
    const std::optional<bool> completed = LastRunCompleted();
    if (!Exists(ReportPath())) {
        // An error file without a report: the last run did not complete.
        Show(completed != true && Exists(ErrPath())
                 ? Format(Msg().MsgLastRunNotCompleted, {ReportPath(), ErrPath()})
                 : Format(Msg().MsgNoReportYet, {ReportPath()}));
        return;
    }
    // A run that fails at its end leaves its report: the verdict decides.
    if (!completed) {
        Show(Format(Msg().MsgLastRunUnknown, {ReportPath(), EndPath()}));
        return;
    }
    if (!*completed) {
        Show(Format(Msg().MsgLastRunReportNotShown, {ReportPath(), ErrPath()}));
        return;
    }
    OpenFile(ReportPath(), false);
}

void Launcher::RecordRun(bool completed, const std::string& how) {
    try {
        platform::text::TextWriter out(RunRecordPath());
        out.WriteLine(completed ? "completed" : "not completed");
        out.WriteLine(how);
        out.Commit();
    } catch (const std::exception&) {
        // Without a record View Report goes by the end file.
    }
}

std::optional<bool> Launcher::LastRunCompleted() const {
    try {
        if (Exists(RunRecordPath())) {
            platform::text::LineReader in(RunRecordPath());
            std::string first;
            return in.Next(first) && first == "completed";
        }
        if (Exists(EndPath())) {
            platform::text::LineReader in(EndPath());
            return EndFileCompleted(in);
        }
    } catch (const std::exception&) {
        return false;
    }
    return std::nullopt;
}

platform::process::RunResult Launcher::RunAndWait(const std::string& program,
                                                  const std::vector<std::string>& args) {
    platform::process::RunOptions options;
    options.workingDirectory = programDir_;
    platform::process::RunResult result;
    auto work = [&] { result = platform::process::Run(program, args, options); };
    if (wait_)
        wait_(work);
    else
        work();
    if (!result.started)
        CurrentDialogs().ShowMessage(
            Format(Msg().MsgProgramNotStarted, {program, NotStartedReason(result)}), {},
            platform::ui::MessageKind::Error);
    return result;
}

std::string Launcher::ShowErrorFile() {
    FileOpener& opener = CurrentFileOpener();
    if (opener.OpenText(ErrPath())) return {};
    return Format(Msg().MsgErrFileNotShown, {ErrPath(), opener.MissingProgram(true)});
}

void Launcher::OpenFile(const std::string& path, bool asText) {
    FileOpener& opener = CurrentFileOpener();
    if (asText ? opener.OpenText(path) : opener.Open(path)) return;
    CurrentDialogs().ShowMessage(
        Format(Msg().MsgFileNotOpenedWhy, {path, opener.MissingProgram(asText)}), {},
        platform::ui::MessageKind::Error);
}

void RunCommand(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        CurrentDialogs().ShowMessage(platform::ui::ErrorText(e), {},
                                     platform::ui::MessageKind::Error);
    }
}

}  // namespace solwick
