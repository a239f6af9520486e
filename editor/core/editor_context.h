#pragma once
// The editor's globals: the document every form reaches through the main
// window (MainForm), the language flag, RequiredFieldMissing and the shared
// message texts.
#include <string>

#include "platform/ui/language.h"

namespace plenarium {

class TGraphDocument;

inline bool UseChinese() { return platform::ui::UseChinese(); }

class EditorContext {
public:
    EditorContext() { SetSharedMessages(); }

    // The main window's document; null until one is installed.
    TGraphDocument* Document = nullptr;

    // Raised by an empty required field, read and cleared by the form driver.
    bool RequiredFieldMissing = false;

    // The shared message texts, set by language.
    std::string MsgInvalidLink;
    std::string MsgInvalidFile;
    std::string MsgNew;
    std::string MsgDelete;
    std::string MsgImportScheduleLibrary;
    std::string MsgFileChanged;
    std::string MsgReallyDelete;
    std::string MsgDataIncomplete;
    std::string MsgNameExists;
    std::string MsgNameBlank;

    // Sets the ten texts for the current language.
    void SetSharedMessages();
};

// The process-wide context.
EditorContext& Editor();

// The main window's document; throws std::logic_error when none is installed.
TGraphDocument& MainDocument();

// Installs a document as the main window's for the lifetime of the guard.
class ScopedMainDocument {
public:
    explicit ScopedMainDocument(TGraphDocument& doc) : previous_(Editor().Document) {
        Editor().Document = &doc;
    }
    ~ScopedMainDocument() { Editor().Document = previous_; }
    ScopedMainDocument(const ScopedMainDocument&) = delete;
    ScopedMainDocument& operator=(const ScopedMainDocument&) = delete;

private:
    TGraphDocument* previous_;
};

}  // namespace plenarium
