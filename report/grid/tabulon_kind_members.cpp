// The cell kind members of the interface: turning a cell into a kind, and
// reading the kind and its texts.
#include "report/grid/member_support.h"
#include "report/grid/tabulon_control.h"

namespace tabulon {

using platform::com::HRESULT;
using platform::com::S_OK;

namespace {

// Clears what the cell's current kind kept.
void ResetKind(TReportCell& c) {
    // Works on the old kind, so it must run before CellType is overwritten. The has() tests keep
    // it from calling edit() on a cell without extras. Kinds 0, 5 and 6 have nothing to clear
    // here.
    switch (c.CellType) {
        case 1:
            if (c.Extra.has()) c.Extra.edit().DropText.clear();
            break;
        case 2:
        case 3:
        case 4:
            if (c.Extra.has()) c.Extra.edit().ButtonScript.clear();
            break;
        case 7:
            if (c.Extra.has()) c.Extra.edit().ButtonScript.clear();
            // Takes back the underline and colour given by Impl_SetLinkCell. The whole style goes
            // to 0, so other style bits are dropped too.
            c.Font.SetStyle(0);
            c.Font.SetColor(0);
            break;
        case 8:
            c.Code = 0;
            break;
        case 9:
            if (c.Extra.has()) c.Extra.edit().RichTextValue.clear();
            break;
        default:
            break;
    }
}

// An empty text is written only over existing extras, where it replaces an older script; a cell
// without extras is left without them.
void SetButtonScript(TReportCell& c, std::string text) {
    if (c.Extra.has() || !text.empty()) c.Extra.edit().ButtonScript = std::move(text);
}

// Holds a flag at a value for its lifetime, and gives it back however the
// scope ends.
class THold {
public:
    THold(bool& flag, bool value) : flag_(flag), was_(flag) { flag = value; }
    ~THold() { flag_ = was_; }
    // A copy would give the flag back a second time, perhaps after someone else had set it.
    THold(const THold&) = delete;
    THold& operator=(const THold&) = delete;

private:
    bool& flag_;
    bool was_;
};

// Bits, to be joined with | in the `steps` of SetKind.
enum TKindSteps : unsigned { ksEditor = 1, ksNoScript = 2 };

// The kind setters' road: the kind reset, the kind and its fields, the
// value stored with events (without the cell's own script for ksNoScript),
// the layout of the new kind, and the editor prepared again on the input
// cell for ksEditor.
template <class F>
HRESULT SetKind(TTabulon& r, int32_t col, int32_t row, uint8_t kind, std::string value,
                unsigned steps, F&& fields) {
    return ChangeCell(r, col, row, kSetterSteps, [&](TReportCell& c) {
        // The order matters. The reset reads the old kind, and `fields` comes after it because
        // kinds share ButtonScript: going from kind 3 to 4, a later reset would wipe the new radio
        // items.
        ResetKind(c);
        c.CellType = kind;
        fields(c);
        c.Value = value;
        {
            // The flag is given back before the layout below. Without ksNoScript it is held at its
            // present value, so a change made to it during the store does not last either.
            THold script(r.ExecuteScript, (steps & ksNoScript) ? false : r.ExecuteScript);
            // Columns and rows count from 1 in the members and from 0 in the hooks and the cell
            // store.
            r.Hooks->StoreCellText(r, col - 1, row - 1, value, true);
        }
        // The events may have taken the cell away; a kind whose text did not
        // change still needs its own lines (radio items, one line or many).
        if (!InGrid(r, col, row)) return;
        // From here the cell is reached by its indexes and no longer through `c`, since events
        // that resize the grid could leave that reference dangling.
        r.Hooks->LayoutCell(r, col - 1, row - 1);
        if ((steps & ksEditor) && IsInputCell(r, col, row)) r.Hooks->ShowCellEditor(r);
    });
}

// The empty value means that the cell's former text is lost with the change of kind.
HRESULT SetPlainKind(TTabulon& r, int32_t col, int32_t row, uint8_t kind) {
    return SetKind(r, col, row, kind, "", ksEditor, [](TReportCell&) {});
}

}  // namespace

HRESULT TabulonControl::Impl_SetTextCell(int32_t aCol, int32_t aRow) {
    return SetPlainKind(*report_, aCol, aRow, 0);
}
HRESULT TabulonControl::Impl_SetDateCell(int32_t aCol, int32_t aRow) {
    return SetPlainKind(*report_, aCol, aRow, 5);
}
HRESULT TabulonControl::Impl_SetTimeCell(int32_t aCol, int32_t aRow) {
    return SetPlainKind(*report_, aCol, aRow, 6);
}
HRESULT TabulonControl::Impl_SetRichTextCell(int32_t aCol, int32_t aRow) {
    return SetPlainKind(*report_, aCol, aRow, 9);
}

HRESULT TabulonControl::Impl_SetDropCell(int32_t aCol, int32_t aRow,
                                         const std::u16string& aListText) {
    std::string list = WideToGbk(aListText);
    // An empty list is still written when the cell has extras, so that it replaces an older list.
    return SetKind(*report_, aCol, aRow, 1, "", 0, [&](TReportCell& c) {
        if (c.Extra.has() || !list.empty()) c.Extra.edit().DropText = list;
    });
}

HRESULT TabulonControl::Impl_SetButtonCell(int32_t aCol, int32_t aRow,
                                           const std::u16string& aButtonText,
                                           const std::u16string& aButtonScript) {
    TTabulon& r = *report_;
    std::string caption = WideToGbk(aButtonText), script = WideToGbk(aButtonScript);
    // For a button the caption is the cell's value and the script goes to ButtonScript. Check and
    // radio cells do it the other way: their value is the state, starting at "0", and the caption
    // or items sit in ButtonScript.
    return SetKind(r, aCol, aRow, 2, caption, ksNoScript, [&](TReportCell& c) {
        SetButtonScript(c, script);
        c.Multiline = false;
    });
}

HRESULT TabulonControl::Impl_SetCheckCell(int32_t aCol, int32_t aRow,
                                          const std::u16string& aCheckText) {
    std::string caption = WideToGbk(aCheckText);
    return SetKind(*report_, aCol, aRow, 3, "0", 0,
                   [&](TReportCell& c) { SetButtonScript(c, caption); });
}

HRESULT TabulonControl::Impl_SetRadioCell(int32_t aCol, int32_t aRow,
                                          const std::u16string& aRadioText) {
    std::string items = WideToGbk(aRadioText);
    return SetKind(*report_, aCol, aRow, 4, "0", 0,
                   [&](TReportCell& c) { SetButtonScript(c, items); });
}

HRESULT TabulonControl::Impl_SetLinkCell(int32_t aCol, int32_t aRow,
                                         const std::u16string& aLinkText,
                                         const std::u16string& aLinkAddress) {
    std::string caption = WideToGbk(aLinkText), address = WideToGbk(aLinkAddress);
    // As with a button, the caption is the value; ButtonScript holds the address.
    return SetKind(*report_, aCol, aRow, 7, caption, 0, [&](TReportCell& c) {
        SetButtonScript(c, address);
        c.Font.SetStyle(fsUnderline);
        c.Font.SetColor(0xFF0000);
    });
}

HRESULT TabulonControl::Impl_SetBarCodeCell(int32_t aCol, int32_t aRow, int32_t aCode) {
    return SetKind(*report_, aCol, aRow, 8, "", ksEditor, [&](TReportCell& c) {
        // Another number is no error and leaves Code alone. If the cell was a bar code before,
        // ResetKind has already made it 0.
        if (aCode == 0 || aCode == 1) c.Code = static_cast<uint8_t>(aCode);
    });
}

HRESULT TabulonControl::Impl_GetCellType(int32_t aCol, int32_t aRow, int32_t& Value) {
    const TReportCell* c = CellAt(*report_, aCol, aRow);
    // -1 stands for a cell that CellAt does not find as well as for a kind above 9; the call
    // itself still succeeds.
    Value = c && c->CellType <= 9 ? c->CellType : -1;
    return S_OK;
}

HRESULT TabulonControl::Impl_GetCellButtonText(int32_t aCol, int32_t aRow, std::u16string& Value) {
    const TReportCell* c = CellAt(*report_, aCol, aRow);
    Value.clear();
    if (!c) return S_OK;
    // Mirrors the setters: kinds 2 and 7 have their caption in the value, kinds 3 and 4 in
    // ButtonScript.
    if (c->CellType == 2 || c->CellType == 7)
        Value = GbkToWide(c->Value);
    else if (c->CellType == 3 || c->CellType == 4)
        Value = GbkToWide(c->Extra.get().ButtonScript);
    return S_OK;
}

HRESULT TabulonControl::Impl_GetCellButtonScript(int32_t aCol, int32_t aRow,
                                                 std::u16string& Value) {
    const TReportCell* c = CellAt(*report_, aCol, aRow);
    // Empty for check and radio cells, whose ButtonScript is a caption and is read with
    // Impl_GetCellButtonText.
    Value =
        c && (c->CellType == 2 || c->CellType == 7) ? GbkToWide(c->Extra.get().ButtonScript) : u"";
    return S_OK;
}

HRESULT TabulonControl::Impl_GetCellDropText(int32_t aCol, int32_t aRow, std::u16string& Value) {
    const TReportCell* c = CellAt(*report_, aCol, aRow);
    // The kind is not tested; ResetKind clears the list when a cell leaves kind 1.
    Value = c ? GbkToWide(c->Extra.get().DropText) : u"";
    return S_OK;
}

HRESULT TabulonControl::Impl_GetCellCode(int32_t aCol, int32_t aRow, int32_t& Value) {
    const TReportCell* c = CellAt(*report_, aCol, aRow);
    Value = c && c->Code <= 1 ? c->Code : -1;
    return S_OK;
}

}  // namespace tabulon
