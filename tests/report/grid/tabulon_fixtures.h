#pragma once
// Test doubles for the report control: a recording event sink, recording
// grid hooks that can be told to throw, a view that counts repaints, and a
// control made in-process with them.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/com/variant.h"
#include "report/grid/tabulon.h"
#include "report/grid/tabulon_control.h"

namespace tabulon::testing {

// Records events as "OnSelectChange(0,0,0,0)"; `react` runs inside each.
class EventLog : public ITabulonEvents {
public:
    std::vector<std::string> events;
    std::function<void(const std::string&)> react;
    // What OnKeyPress answers (-1: leave the key as it is).
    int keyAnswer = -1;

    void OnActivate() override { Add("OnActivate()"); }
    void OnClick() override { Add("OnClick()"); }
    void OnCreate() override { Add("OnCreate()"); }
    void OnDblClick() override { Add("OnDblClick()"); }
    void OnDestroy() override { Add("OnDestroy()"); }
    void OnDeactivate() override { Add("OnDeactivate()"); }
    void OnKeyPress(int16_t& key) override {
        Add("OnKeyPress(" + std::to_string(key) + ")");
        if (keyAnswer >= 0) key = static_cast<int16_t>(keyAnswer);
    }
    void OnPaint() override { Add("OnPaint()"); }
    void OnSelectChange(int32_t c1, int32_t r1, int32_t c2, int32_t r2) override {
        Add("OnSelectChange(" + Join({c1, r1, c2, r2}) + ")");
    }
    void OnInputChange(int32_t c, int32_t r) override { Add("OnInputChange(" + Join({c, r}) + ")"); }
    void OnError(const std::u16string& message) override {
        Add("OnError(" + platform::com::Utf16ToUtf8(message) + ")");
    }

    void Add(const std::string& e) {
        events.push_back(e);
        if (react) react(e);
    }
    static std::string Join(std::initializer_list<int32_t> v) {
        std::string s;
        for (int32_t x : v) s += (s.empty() ? "" : ",") + std::to_string(x);
        return s;
    }
};

// Records the hooks the model calls; `throwOn` names one that throws.
class RecordingHooks : public IGridHooks {
public:
    std::vector<std::string>* log = nullptr;  // shared with the event log when set
    std::vector<std::string> calls;
    std::string throwOn;

    void CommitCellEditor(TTabulon&) override { Call("CommitCellEditor"); }
    void CancelCellEditor(TTabulon&) override { Call("CancelCellEditor"); }
    void PaintCells(TTabulon&, QPainter&, const QRect&) override { Call("PaintCells"); }
    void FormKeyPress(TTabulon&, char16_t key) override {
        Call("FormKeyPress(" + std::to_string(static_cast<int>(key)) + ")");
    }
    void LayoutCell(TTabulon&, int col, int row) override {
        Call("LayoutCell(" + std::to_string(col) + "," + std::to_string(row) + ")");
    }

    void Call(const std::string& name) {
        calls.push_back(name);
        if (log) log->push_back(name);
        if (!throwOn.empty() && name.rfind(throwOn, 0) == 0) throw std::runtime_error(name + " failed");
    }
};

class CountingView : public ITabulonView {
public:
    int repaints = 0;
    void Repaint() override { ++repaints; }
    void LayoutPanels() override {}
    void BindScrollBars(bool) override {}
    QSize CellAreaSize() const override { return {600, 400}; }
};

// A control made in-process with recording hooks and an event log.
struct TestControl {
    RecordingHooks* hooks;
    EventLog sink;
    TabulonControl* control;

    TestControl() {
        auto h = std::make_unique<RecordingHooks>();
        hooks = h.get();
        control = new TabulonControl(TTabulonSetup{std::move(h), nullptr, nullptr});
        control->ConnectEvents(&sink);
    }
    ~TestControl() {
        if (control) control->Release();
    }
    TestControl(const TestControl&) = delete;
    TestControl& operator=(const TestControl&) = delete;
    TTabulon& report() { return control->Report(); }
    ITabulon& itf() { return *control; }
};

}  // namespace tabulon::testing
