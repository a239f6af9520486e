// Air supply and return path forms: the name, the path's node and the member
// grid, one column per zone splitter or plenum (mixer or plenum on return).
#include <array>

#include "editor/formkit/form_description.h"
#include "editor/forms/airside/airside_forms.h"

namespace plenarium::forms {

namespace {

struct PathKind {
    const char *formClass, *captionEn, *captionCn;
    const char *nodeProp, *nodeEn, *nodeCn;
    // The member types of row 1 and the drawn classes their names come from.
    std::array<const char*, 2> types, classes;
};

FormDescription AirPath(const PathKind& k) {
    const std::string dataClass = "T" + std::string(k.formClass).substr(4);
    FieldSpec node{.prop = k.nodeProp,
                   .labelEn = k.nodeEn,
                   .labelCn = k.nodeCn,
                   .control = ControlKind::Combo,
                   .sorted = true,
                   .star = true,
                   .check = Text(true),
                   .list = Picker(ListSource::Nodes)};
    const std::vector<std::string> types(k.types.begin(), k.types.end());
    return {.formClass = k.formClass,
            .dataClass = dataClass,
            .captionEn = k.captionEn,
            .captionCn = k.captionCn,
            .fields = {{.prop = "Name",
                        .labelEn = "Name",
                        .labelCn = "路径名称",
                        .star = true,
                        .check = NameCheck("AirPaths")},
                       std::move(node)},
            .gridRows = {{"Component Object type", "组建类型"}, {"Component Name", "组建名称"}},
            .gridPoleWidth = 120,
            .gridLists = {{.kind = GridList::Fixed, .items = types},
                          {.kind = GridList::DrawnOfRow1Type,
                           .items = types,
                           .classes = {k.classes.begin(), k.classes.end()}}},
            .gridStar = true};
}

}  // namespace

void RegisterAirPathForms(FormCatalog& forms) {
    forms.Add(AirPath({"TFrmAirLoopHVAC_SupplyPath",
                       "AirLoopHVAC:SupplyPath",
                       "Supply Path",
                       "SupplyAirPathInletNodeName",
                       "Supply Air Path Inlet Node Name",
                       "路径进点名称",
                       {"AirLoopHVAC:ZoneSplitter", "AirLoopHVAC:SupplyPlenum"},
                       {"TZoneSplitter", "TZoneSupplyPlenum"}}));
    forms.Add(AirPath({"TFrmAirLoopHVAC_ReturnPath",
                       "Return Path",
                       "Return Path",
                       "ReturnAirPathOutletNodeName",
                       "Return Air Path Outlet Node Name",
                       "路径出点名称",
                       {"AirLoopHVAC:ZoneMixer", "AirLoopHVAC:ReturnPlenum"},
                       {"TZoneMixer", "TZoneReturnPlenum"}}));
}

}  // namespace plenarium::forms
