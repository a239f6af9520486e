#pragma once
// Sets the editor's language and its shared message texts for one test,
// and puts both back afterwards.
#include "editor/core/editor_context.h"
#include "platform/ui/language.h"

namespace plenarium::testing {

class ScopedLanguage {
public:
    explicit ScopedLanguage(platform::ui::Language l) : previous_(platform::ui::CurrentLanguage()) {
        platform::ui::SetLanguage(l);
        Editor().SetSharedMessages();
    }
    ~ScopedLanguage() {
        platform::ui::SetLanguage(previous_);
        Editor().SetSharedMessages();
    }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    platform::ui::Language previous_;
};

}  // namespace plenarium::testing
