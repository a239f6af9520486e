// The readers of the building model (IDF text): the launcher's check of a
// file to import and its code page, the names the editor harvests, the schedules it imports,
// the SimulationControl object it rewrites, the report outputs the
// launcher edits and the unique objects it leaves out of them, the design
// days and ground temperatures IDF File starts a pond at, the surfaces and
// constructions IDF File judges radiant systems by. Rewriting the
// building model or the report outputs, reading them back and rewriting
// them again changes nothing.
#include <unistd.h>

#include <filesystem>

#include "editor/core/building_names.h"
#include "editor/core/document.h"
#include "editor/dialogs/building_schedules.h"
#include "editor/dialogs/simulation_control.h"
#include "fuzz_support.h"
#include "launcher/engine_needs.h"
#include "launcher/idd.h"
#include "launcher/idf_conversion.h"
#include "launcher/idf_text.h"
#include "launcher/report_setup.h"
#include "platform/text/codepage.h"
#include "platform/text/line_reader.h"
#include "platform/text/text_writer.h"

using namespace plenarium;
using namespace plenarium::dialogs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::Bytes(data, size));
    fuzz::MemoryFile file(text);

    // The names and values of text taken as UTF-8 are stored as GBK that
    // reads back as they were, line by line; comments may lose what GBK
    // cannot hold, noted.
    std::string stored = text;
    std::vector<std::string> replaced;
    if (!solwick::BuildingTextToGbk(stored, &replaced)) {
        std::string_view in = text;
        if (in.starts_with("\xEF\xBB\xBF")) in.remove_prefix(3);
        if (stored.starts_with("\xEF\xBB\xBF") && !in.starts_with("\xEF\xBB\xBF"))
            fuzz::Broken("the byte order mark stayed");
        if (stored == in && !replaced.empty()) fuzz::Broken("a replacement noted, nothing changed");
        std::string_view out = stored;
        for (;;) {
            const size_t a = in.find('\n'), b = out.find('\n');
            if ((a == std::string_view::npos) != (b == std::string_view::npos))
                fuzz::Broken("lines were added or lost");
            const std::string_view from = in.substr(0, a), to = out.substr(0, b);
            const std::string_view fromValues = from.substr(0, from.find('!'));
            const std::string_view toValues = to.substr(0, to.find('!'));
            std::string back;
            size_t bad = 0;
            if (toValues != fromValues &&
                (!platform::text::TryGbkToUtf8(toValues, back, bad) || back != fromValues))
                fuzz::Broken("converted values do not read back as the UTF-8 they were");
            if (a == std::string_view::npos) break;
            in.remove_prefix(a + 1);
            out.remove_prefix(b + 1);
        }
    }

    static const solwick::Idd idd = solwick::Idd::Parse(
        "Version,\n  A1 ; \\field Version Identifier\n"
        "ScheduleTypeLimits,\n  A1 , \\field Name\n  A2 ; \\field Numeric Type\n"
        "OutputControl:Table:Style,\n  \\unique-object\n  A1 ; \\field Column Separator\n");
    if (!solwick::SimulationInputFault(text, idd) && text.find(';') == std::string::npos)
        fuzz::Broken("simulation input without an ended object");

    TGraphDocument doc;
    std::vector<std::string> warnings;
    ReadBuildingNames(doc, file.Path(), &warnings);
    for (bool replace : {false, true}) {
        platform::text::LineReader in = platform::text::LineReader::FromString(text, 64);
        dialogs::ImportBuildingSchedules(doc, in, replace);
    }

    SimulationControlText parsed = ParseSimulationControl(text);
    const SimulationControlFields fields = parsed.fields.value_or(SimulationControlFields{});
    const std::string once = SimulationControlFileText(parsed.keptLines, fields);
    SimulationControlText reread = ParseSimulationControl(once);
    if (!reread.fields || *reread.fields != fields)
        fuzz::Broken("the simulation control values changed through a save");
    if (SimulationControlFileText(reread.keptLines, *reread.fields) != once)
        fuzz::Broken("saving the simulation control again changed the building model");

    // Leaving unique objects out never writes more than the whole file.
    static const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("fuzz-building-" + std::to_string(::getpid()));
    auto appended = [&](const std::unordered_set<std::string>& skip) {
        platform::text::TextWriter writer(out);
        solwick::AppendTextFileSkipping(file.Path(), writer, skip);
        writer.Commit();
        return std::filesystem::file_size(out);
    };
    const bool more = appended(solwick::UniqueObjectTypes(file.Path(), idd)) > appended({});
    std::filesystem::remove(out);
    if (more) fuzz::Broken("leaving objects out wrote more");
    (void)solwick::ObjectNamesOfType(file.Path(), "Zone");

    // A pond is named at most once, whatever the design days.
    static const solwick::Idd ground = solwick::Idd::Parse(
        "SizingPeriod:DesignDay,\n  A1 , \\field Name\n  N1 , \\field Month\n"
        "  N2 , \\field Day of Month\n  A2 , \\field Day Type\n"
        "  N3 ; \\field Maximum Dry-Bulb Temperature\n"
        "Site:GroundTemperature:Deep,\n  N1 , \\field January\n  \\default 16\n"
        "  N2 ; \\field February\n  \\default 16\n");
    solwick::ConversionResult pond;
    pond.lines = {"GroundHeatExchanger:Pond,", "   Pond;  !Name"};
    solwick::NoteFrozenPonds(pond, text, ground);
    if (pond.conditions.size() > 1) fuzz::Broken("a pond named more than once");

    // A radiant system's surface and a ground heat exchanger's
    // construction are named at most once each, whatever the surfaces.
    static const solwick::Idd sources = solwick::Idd::Parse(
        "Construction:InternalSource,\n  A1 ; \\field Name\n"
        "Floor:Detailed,\n  A1 , \\field Name\n  \\reference SurfaceNames\n"
        "  A2 ; \\field Construction Name\n"
        "GroundHeatExchanger:Surface,\n  A1 , \\field Name\n  A2 ; \\field Construction Name\n"
        "ZoneHVAC:LowTemperatureRadiant:Electric,\n  A1 , \\field Name\n"
        "  A2 ; \\field Surface Name or Radiant Surface Group Name\n");
    solwick::ConversionResult radiant;
    radiant.lines = {
        "GroundHeatExchanger:Surface,", "   Panel,  !Name",
        "   Slab;  !Construction Name", "ZoneHVAC:LowTemperatureRadiant:Electric,",
        "   Floor Heat,  !Name",        "   Floor 1;  !Surface Name or Radiant Surface Group Name"};
    solwick::NoteInternalSources(radiant, text, sources);
    if (radiant.conditions.size() > 2) fuzz::Broken("a construction named more than once");

    std::string error;
    if (auto formatted =
            solwick::FormatOutputObjects(solwick::ParseOutputObjects(text, 2013), &error)) {
        auto again =
            solwick::FormatOutputObjects(solwick::ParseOutputObjects(*formatted, 2013), &error);
        if (!again || *again != *formatted)
            fuzz::Broken("saving the report outputs again changed them");
    }
    return 0;
}
