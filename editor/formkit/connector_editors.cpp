#include "editor/formkit/connector_editors.h"

#include <QLabel>
#include <QTableWidget>
#include <algorithm>
#include <charconv>

#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/core/graph_objects.h"
#include "editor/core/name_integrity.h"
#include "editor/core/project_file.h"
#include "editor/formkit/form_driver.h"
#include "editor/formkit/property_form.h"
#include "editor/model/nocase.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language.h"

namespace plenarium::forms {

namespace {

enum class Shows { Branches, Nodes };

struct ConnectorKind {
    const char* editor;
    const char* form;
    const char* nameField;
    const char* countField;
    bool countsInlets;  // the multi side is the inlet side
    const char* singleField;
    Shows shows;
    bool plenum;
};

const ConnectorKind kKinds[] = {
    {"EditMixer", "TFrmMixer", "MixerName", "InNum", true, "OutIetBranchName", Shows::Branches,
     false},
    {"EditSplitter", "TFrmSplitter", "SplitterName", "OutNum", false, "InletBranchName",
     Shows::Branches, false},
    {"EditZoneMixer", "TFrmZoneMixer", "MixerName", "InNum", true, "OutletNodeName", Shows::Nodes,
     false},
    {"EditZoneSplitter", "TFrmZoneSplitter", "SplitterName", "OutNum", false, "InletNodeName",
     Shows::Nodes, false},
    {"EditZoneSupplyPlenum", "TFrmZoneSupplyPlenum", "ZonePlenumName", "OutNum", false,
     "InletNodeName", Shows::Nodes, true},
    {"EditZoneReturnPlenum", "TFrmZoneReturnPlenum", "ZonePlenumName", "InNum", true,
     "OutletNodeName", Shows::Nodes, true},
};

FieldSpec Field(std::string prop, std::string en, std::string cn, FieldCheck check,
                bool star = false) {
    return {.prop = std::move(prop),
            .labelEn = std::move(en),
            .labelCn = std::move(cn),
            .star = star,
            .check = std::move(check)};
}

// At least the linked ports; at most what a connector holds, past the rows
// of the form's port list, which then shows the first ports only.
FieldCheck PortCount() {
    return {.kind = CheckKind::Field,
            .type = "int",
            .required = true,
            .checkMax = true,
            .max = static_cast<float>(kMaxConnectorPorts),
            .minIsLinkedPorts = true};
}

// The port list: its name, label and row title prefix.
struct PortList {
    const char* name;
    PageSpec label, title;
};

FormDescription Connector(std::string form, std::string en, std::string cn,
                          std::vector<FieldSpec> fields, PortList list, int rows,
                          std::string cancel = "Button2") {
    for (FieldSpec& f : fields)
        if (f.check.kind == CheckKind::Field) f.check.variant = CheckVariant::NoPage;
    return {.formClass = std::move(form),
            .captionEn = std::move(en),
            .captionCn = std::move(cn),
            .cancelName = std::move(cancel),
            .fields = std::move(fields),
            .portList = list.name,
            .portLabel = std::move(list.label),
            .portTitle = std::move(list.title),
            .portRows = rows};
}

FieldSpec ZoneCombo(std::string prop, std::string en, std::string cn, ListSource::Kind src) {
    FieldSpec f = Field(std::move(prop), std::move(en), std::move(cn), Text(true), true);
    f.control = ControlKind::Combo;
    f.sorted = true;
    f.key = KeyMode::DropOnKeyNoSort;
    f.list = Picker(src);
    return f;
}

// The node on the far side of a port's link; null when the port is free.
const TGraphNode* FarNode(const TNode& port, bool inlet, int* farPort) {
    if (!port.Link || !port.Link->Attached()) return nullptr;
    *farPort = inlet ? port.Link->FromPort : port.Link->ToPort;
    return inlet ? port.Link->FromNode : port.Link->ToNode;
}

// For a zone connector: the node name the far component's port holds. A
// plenum's or zone connector's port holds its node name; a mixer's or
// splitter's holds none.
std::string FarNodeName(const TNode& port, bool inlet) {
    int farPort = 0;
    const TGraphNode* far = FarNode(port, inlet, &farPort);
    if (!far) return {};
    if (far->IsConnector() &&
        (SameTextAscii(far->ClassName(), "TMixer") || SameTextAscii(far->ClassName(), "TMySplitter")))
        return {};
    const std::vector<TNode>& ports = inlet ? far->Outlets : far->Inlets;
    if (farPort < 0 || farPort >= static_cast<int>(ports.size())) return {};
    return far->PortNodeName(ports[farPort]);
}

// The supply plenum's form, or with the sides exchanged the return plenum's.
FormDescription Plenum(bool supply) {
    FieldSpec count = supply ? Field("OutNum", "Outlet Node Number", "出风点个数", PortCount())
                             : Field("InNum", "Inlet Node Number", "进风点个数", PortCount());
    FieldSpec single = supply ? Field("InletNodeName", "Inlet Node", "进风点", Text(true), true)
                              : Field("OutletNodeName", "Outlet Node", "出风点", Text(true), true);
    PortList list =
        supply
            ? PortList{"OutletNodeList", {"Outlet Node List", "出风点列表"}, {"OutletNode", "出点"}}
            : PortList{"InletNodeList", {"Inlet Node List", "进风点列表"}, {"InletNode", "进点"}};
    return Connector(supply ? "TFrmZoneSupplyPlenum" : "TFrmZoneReturnPlenum",
                     supply ? "Zone Supply Plenum" : "Zone Return Plenum",
                     supply ? "送风静压箱" : "回风静压箱",
                     {Field("ZonePlenumName", "Plenum Name",
                            supply ? "送风静压箱名称" : "回风静压箱名称", NameCheck(), true),
                      ZoneCombo("ZoneName", "Zone Name", "温区名", ListSource::Zones),
                      ZoneCombo("ZoneNodeName", "Zone Node Name", "分区节点名", ListSource::Nodes),
                      std::move(count), std::move(single)},
                     std::move(list), 150);
}

}  // namespace

void RegisterConnectorForms(FormCatalog& forms) {
    const FieldCheck none;
    forms.Add(Connector(
        "TFrmZoneSplitter", "Zone Splitter", "空气分支点",
        {Field("SplitterName", "SplitterName", "分支点名称", NameCheck(), true),
         Field("OutNum", "Output Node Number", "出风点个数", PortCount()),
         Field("InletNodeName", "Inlet Node Name", "进风点", Text(true), true)},
        {"OutletNodeList", {"Outlet Node List", "出风点列表"}, {"OutletNode", "出点"}}, 150));
    forms.Add(Connector("TFrmZoneMixer", "Zone Mixer", "空气混合器属性",
                        {Field("MixerName", "MixerName", "空气混合器名称", NameCheck(), true),
                         Field("InNum", "Input Node Number", "进风点个数", PortCount()),
                         Field("OutletNodeName", "Outlet Node Name", "出风点", Text(true), true)},
                        {"InletNodeList", {"Inlet Node List", "进风点列表"}, {"InletNode", "进点"}},
                        150));
    FormDescription mixer = Connector(
        "TFrmMixer", "Mixer", "混合器",
        {Field("MixerName", "Mixer Name", "混合器名称", NameCheck(), true),
         Field("InNum", "Input Number", "进口分支个数", PortCount()),
         Field("OutIetBranchName", "Outlet Branch Name", "出口分支名称", Text(true), true)},
        {"InletBranchList", {"Inlet Branch List", "进点分支列表"}, {"Branch", "分支"}}, 20,
        "ButtonCancel");
    mixer.portColumnWidth = 128;
    forms.Add(std::move(mixer));
    FormDescription splitter = Connector(
        "TFrmSplitter", "Splitter Fields", "分支器属性",
        {Field("SplitterName", "SplitterName", "分支器名称", NameCheck(), true),
         Field("OutNum", "Output Number", "输出个数", PortCount()),
         Field("InletBranchName", "Inlet Branch Name", "进口分支名称", Text(true))},
        {"OutletBranchList", {"Outlet Branches List", "出口分支列表"}, {"Branch", "分支"}}, 101,
        "ButtonCancel");
    splitter.okCaption = {"Ok", "确定"};
    splitter.panelNameCheck = "SplitterName";
    forms.Add(std::move(splitter));
    forms.Add(Plenum(true));
    forms.Add(Plenum(false));
    (void)none;
}

bool EditConnector(std::string_view editor, TGraphNode& node) {
    const ConnectorKind* kind = nullptr;
    for (const ConnectorKind& k : kKinds)
        if (editor == k.editor) kind = &k;
    if (!kind) return false;
    const FormDescription* desc = Forms().Find(kind->form);
    if (!desc) return false;
    TGraphDocument& doc = MainDocument();
    TPropertyForm form(*desc, &doc, FormOwner());

    std::vector<TNode>& multi = kind->countsInlets ? node.Inlets : node.Outlets;
    std::vector<TNode>& single = kind->countsInlets ? node.Outlets : node.Inlets;
    form.ConnectedPortCount = static_cast<int>(
        std::count_if(multi.begin(), multi.end(), [](const TNode& p) { return p.Link; }));
    auto set = [&form](const char* prop, const std::string& text) {
        TPropertyForm::SetTextOf(form.Control(prop), text);
    };
    set(kind->nameField, node.Text);
    set(kind->countField, std::to_string(multi.size()));
    if (kind->shows == Shows::Branches) {
        set(kind->singleField,
            single.empty() ? std::string() : BranchNameOfPort(doc, node, 0, !kind->countsInlets));
    } else {
        set(kind->singleField, single.empty() ? std::string() : single.front().PortName);
    }
    if (kind->plenum) {
        set("ZoneName", node.ZoneName);
        set("ZoneNodeName", node.ZoneNodeName);
    }
    const std::string& title = platform::ui::UseChinese() ? desc->portTitle.cn : desc->portTitle.en;
    for (size_t i = 0; i < multi.size() && static_cast<int>(i) < desc->portRows; ++i) {
        const int row = static_cast<int>(i);
        form.PortList()->item(row, 0)->setText(QString::fromStdString(title) +
                                               QString::number(row + 1));
        const std::string linked = kind->shows == Shows::Branches
                                       ? BranchNameOfPort(doc, node, row, kind->countsInlets)
                                       : FarNodeName(multi[i], kind->countsInlets);
        form.PortList()->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(linked)));
    }
    // The list has no header to widen a column by: a long name widens its column.
    for (int column = 0; column < 2; ++column) {
        const int width = form.PortList()->columnWidth(column);
        form.PortList()->resizeColumnToContents(column);
        if (form.PortList()->columnWidth(column) < width)
            form.PortList()->setColumnWidth(column, width);
    }

    // The port count, or the message that refuses it: more ports than a
    // connector holds (which the field's check refuses too), or fewer than
    // are linked; a node keeps one at least.
    int count = 0;
    const int most = kMaxConnectorPorts;
    auto countRefusal = [&form, kind, &count, most]() -> std::string {
        const std::string text = TPropertyForm::TextOf(form.Control(kind->countField));
        // A leading "+" passes the field's own check, so it passes here too.
        const char* first = text.data() + (text.starts_with('+') ? 1 : 0);
        const auto [end, ec] = std::from_chars(first, text.data() + text.size(), count);
        const int minimum = std::max(1, form.ConnectedPortCount);
        const bool integer = ec == std::errc() && end == text.data() + text.size();
        if (integer && count >= minimum && count <= most) return {};
        const bool tooMany = integer && count > most;
        return form.Label(kind->countField)->text().toStdString() +
               (tooMany ? platform::ui::Tr(" must be an integer of at most ",
                                           " 必须是不大于以下值的整数 ")
                        : platform::ui::Tr(" must be an integer of at least ",
                                           " 必须是不小于以下值的整数 ")) +
               std::to_string(tooMany ? most : minimum);
    };
    auto refuse = [](const std::string& message) {
        platform::ui::CurrentDialogs().ShowMessage(message, {}, platform::ui::MessageKind::Warning);
    };
    // OK with a count the node cannot take keeps the form open on the count;
    // so does Enter in a field that fails the check leaving it would run.
    form.BeforeAccept = [&form, kind, &countRefusal, &refuse] {
        if (!form.CheckFieldLeftByEnter()) return false;
        const std::string message = countRefusal();
        if (message.empty()) return true;
        refuse(message);
        form.Control(kind->countField)->setFocus(Qt::OtherFocusReason);
        return false;
    };

    if (RunModalForm(form) != QDialog::Accepted) return true;

    // The port count first: nothing is stored from a count the node cannot take.
    if (const std::string message = countRefusal(); !message.empty()) {
        refuse(message);
        return true;
    }

    const std::string name = TPropertyForm::TextOf(form.Control(kind->nameField));
    RenameConnector(doc, node.Text, name, node.ClassName());
    node.Text = name;
    if (kind->plenum) {
        node.ZoneName = TPropertyForm::TextOf(form.Control("ZoneName"));
        node.ZoneNodeName = TPropertyForm::TextOf(form.Control("ZoneNodeName"));
    }
    if (kind->countsInlets) {
        node.SetInNum(count);
    } else {
        node.SetOutNum(count);
    }
    if (kind->shows == Shows::Nodes && !single.empty()) {
        const std::string value = TPropertyForm::TextOf(form.Control(kind->singleField));
        TNode& port = single.front();
        if (!port.PortName.empty() && port.PortName != value)
            RenameNodeName(doc, port.PortName, value);
        port.PortName = value;
    }
    doc.Modified = true;
    return true;
}

}  // namespace plenarium::forms
