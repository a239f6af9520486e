// Prints what the input checker finds in simulation input files.
//
//     idf_check [--idd <dictionary>] [--language English|Chinese] <file.idf>...
//
// The dictionary defaults to the program folder's V7-2-0-Energy+.idd. A field
// is named by the engine's name and, where the program folder's
// Form_Fields.tsv has it, by its form's label and the form, in the language
// given (the build's default language when none is). One line per finding,
// or one line saying there is none; exit status 0 when no file has a
// finding, 1 when one has, 2 when a file cannot be read.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "launcher/form_fields.h"
#include "launcher/idd.h"
#include "launcher/messages.h"
#include "support/idf_checker.h"

int main(int argc, char** argv) {
    std::string iddPath = std::string(SOLWICK_BIN_DIR) + "/V7-2-0-Energy+.idd";
    std::string language = SOLWICK_DEFAULT_LANGUAGE;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--idd" && i + 1 < argc)
            iddPath = argv[++i];
        else if (arg == "--language" && i + 1 < argc)
            language = argv[++i];
        else
            files.push_back(arg);
    }
    if (files.empty()) {
        std::cerr << "usage: idf_check [--idd <dictionary>] [--language English|Chinese] "
                     "<file.idf>...\n";
        return 2;
    }
    solwick::InitLanguage(language);
    try {
        solwick::SetFormFields(solwick::FormFields::LoadFile(std::string(SOLWICK_BIN_DIR) + "/" +
                                                             solwick::kFormFieldsFile));
    } catch (const std::exception&) {
        // Without the table fields go by the engine's names alone.
    }
    try {
        const solwick::Idd idd = solwick::Idd::LoadFile(iddPath);
        const idfcheck::Checker checker(idd);
        int status = 0;
        for (const std::string& file : files) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::cerr << file << ": cannot read\n";
                return 2;
            }
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            const auto findings = checker.CheckText(text);
            for (const auto& f : findings) std::cout << file << ": " << f.ToString() << "\n";
            if (findings.empty()) std::cout << file << ": no findings\n";
            if (!findings.empty()) status = 1;
        }
        return status;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
}
