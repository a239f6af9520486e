#pragma once
// VBScript for cell scripts: the interpreter of report/content/vbscript
// behind the script host's engine seam, with the control's clock, message
// boxes and date forms.
#include <memory>

#include "report/content/script_engine.h"

namespace tabulon {

std::unique_ptr<IScriptEngine> MakeVbScriptEngine(const TScriptServices& services);

}  // namespace tabulon
