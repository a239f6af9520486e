// The engine's files as the launcher reads them: a weather file checked
// before it replaces the solution's, an error file's counts and excerpt and
// an end file after a run, the lines of a refused building model shown in
// its message, and the input's names given back in the engine's messages,
// CSV results and report page.
#include <algorithm>

#include "fuzz_support.h"
#include "launcher/engine_files.h"
#include "launcher/engine_names.h"
#include "launcher/idf_text.h"
#include "launcher/messages.h"
#include "platform/text/line_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::Bytes(data, size));
    static const bool init = [] {
        solwick::InitMessages(solwick::kEnglish);
        return true;
    }();
    (void)init;

    platform::text::LineReader weather = platform::text::LineReader::FromString(text, 64);
    if (!solwick::WeatherFileFault(weather) && text.find("\n") == std::string::npos)
        fuzz::Broken("a weather file of one line");

    platform::text::LineReader err = platform::text::LineReader::FromString(text, 64);
    const solwick::MessageCounts counts = solwick::ErrorFileCounts(err);
    if (counts.warnings < 0 || counts.severe < 0) fuzz::Broken("a negative count");

    platform::text::LineReader excerptIn = platform::text::LineReader::FromString(text, 64);
    const solwick::ErrorExcerpt excerpt = solwick::ErrorFileExcerpt(excerptIn, 5, 3);
    if (excerpt.severe.size() > 5 || excerpt.tail.size() > 3) fuzz::Broken("a longer excerpt");

    platform::text::LineReader end = platform::text::LineReader::FromString(text, 64);
    if (solwick::EndFileCompleted(end) &&
        text.find("EnergyPlus Completed Successfully") == std::string::npos)
        fuzz::Broken("completed without saying so");

    // The text as input and as the engine's output of it, as a message, as
    // a line of a CSV result and as a report page: ASCII stays, and a name
    // given back is as long as its engine form.
    const solwick::EngineNames names = solwick::EngineNames::FromInput(text);
    const std::string upper = solwick::EngineUpperCase(text);
    const bool ascii = std::none_of(text.begin(), text.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    for (const std::string& restored :
         {names.Restore(upper), names.RestoreFields(upper), names.RestorePage(upper)}) {
        if (ascii && restored != upper) fuzz::Broken("ASCII text changed");
        if (restored.size() != upper.size()) fuzz::Broken("a name given back in another length");
    }
    if (const std::string page = solwick::PageCodePage(text); page != "GBK" && page != "UTF-8")
        fuzz::Broken("no code page");

    for (int from : {1, 3}) {
        const std::string lines = solwick::TextExcerpt(text, from);
        size_t breaks = 0;
        for (char c : lines) breaks += c == '\n';
        if (breaks > 4) fuzz::Broken("more lines than the excerpt's four and its ellipsis");
    }
    return 0;
}
