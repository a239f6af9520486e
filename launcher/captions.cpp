/*
 * Holds the launcher windows' captions as one table per window, each row pairing a control's key
 * with its English and Chinese text, and looks a key up in one of them. A table is built on the
 * first call of its function and shared by reference from then on, so it can be passed to
 * CaptionOf without a copy. Keys are unique within a table but not across tables.
 */
#include "launcher/captions.h"

namespace solwick {

// clang-format off
const std::vector<ControlCaption>& MainWindowCaptions() {
    // Local to the function, so a caller that runs during static initialization elsewhere still
    // finds the table built.
    static const std::vector<ControlCaption> table = {
        {"M_File", {"File", "文件"}},
        {"M_View", {"View", "查看"}},
        {"M_Help", {"Help", "Solwick帮助"}},
        {"N_NewSolution", {"New Solution...", "新建解决方案"}},
        {"N_OpenSolution", {"Open Solution...", "打开解决方案"}},
        {"N_ImportWeatherFile", {"Select Weather File...", "导入天气文件"}},
        {"N_Exit", {"Exit", "退出"}},
        {"N_ViewIDFFile", {"View Idf File", "查看Idf文件"}},
        {"N_About", {"About", "关于"}},
        {"SBtnBDL", {"Import Building Model ", "导入建筑模型            "}},
        {"SBtnHVAC", {"HVAC System             ", "系统定义                 "}},
        {"SBtnIDFOutput", {"IDF File                       ", "IDF输出                    "}},
        {"SBtnReportDefine", {"Report Setup               ", "报告定义                 "}},
        {"SBtnCalculate", {"Simulation                   ", "计算                          "}},
        {"SBtnViewReport", {"View Report                ", "报告输出                 "}},
        {"OpenSolutionDialog", {"Open Solution", "打开解决方案"}},
        {"OpenIDFDialog", {"Select Idf File", "选择Idf文件"}},
        {"OpenEpwDialog", {"Select Weather File", "选择天气文件"}},
        {"IdfFilter", {"IDF File", "IDF文件"}},
        {"BdlFilter", {"BDL File", "BDL文件"}},
        {"EpwFilter", {"Epw File", "Epw文件"}},
    };
    return table;
}

const std::vector<ControlCaption>& NewSolutionCaptions() {
    // Label1 to Label3, BtnOK and BtnCancel are keys of ReportSetupCaptions too, with other texts
    // for the labels: Label1 is "Solution Name" here and "Report Variable" there. A lookup must
    // use its own window's table.
    static const std::vector<ControlCaption> table = {
        {"title", {"New Solution", "新建解决方案"}},
        {"Label1", {"Solution Name", "方案名称"}},
        {"Label2", {"Solution Path", "方案路径"}},
        {"Label3", {"Basic Template", "基于模版"}},
        {"BtnBrowse", {"Browse", "浏览"}},
        {"BtnOK", {"OK", "确定"}},
        {"BtnCancel", {"Cancel", "取消"}},
    };
    return table;
}

const std::vector<ControlCaption>& AboutCaptions() {
    // The OK button's key is Button1 here; BtnOK finds nothing in this table.
    static const std::vector<ControlCaption> table = {
        {"title", {"About Solwick", "关于Solwick"}},
        {"Label1", {"Solwick  V2.0", "Solwick  2.0版"}},
        {"Button1", {"OK", "确定"}},
    };
    return table;
}

const std::vector<ControlCaption>& ProgressBarCaptions() {
    static const std::vector<ControlCaption> table = {
        {"title", {"Analyzing Idf File,Please Wait......", "正在解析Idf文件,请稍后......"}},
    };
    return table;
}

const std::vector<ControlCaption>& SimulationProgressCaptions() {
    // CaptionOf does not fill in "%1", so the code that shows LabelElapsed has to put the time
    // there.
    static const std::vector<ControlCaption> table = {
        {"title", {"Simulation", "计算"}},
        {"LabelStatus", {"EnergyPlus is running...", "EnergyPlus正在计算……"}},
        {"LabelElapsed", {"Elapsed time: %1", "已用时间：%1"}},
        {"BtnCancel", {"Cancel", "取消"}},
        {"BtnClose", {"Close", "关闭"}},
    };
    return table;
}

const std::vector<ControlCaption>& ReportSetupCaptions() {
    // The dot is part of the key, as Row1 alone would not tell the three grids apart:
    // "SGRunPeriod.Row1" gives "Start Date", "SGRunPeriod" gives nothing.
    static const std::vector<ControlCaption> table = {
        {"title", {"Report Setup", "报告定义"}},
        {"Label1", {"Report Variable", "Report变量"}},
        {"Label2", {"Meter Variable", "Meter变量"}},
        {"Label3", {"RunPeriod", "时段"}},
        {"SGReportVariables.Items", {"Items", "Items"}},
        {"SGReportVariables.Row1", {"Vriable Name", "变量名称"}},
        {"SGReportVariables.Row2", {"Report Frequency", "报告频率"}},
        {"SGMeterVariables.Items", {"Items", "Items"}},
        {"SGMeterVariables.Row1", {"Meter Name", "变量名称"}},
        {"SGMeterVariables.Row2", {"Report Frequency", "报告频率"}},
        {"SGRunPeriod.Items", {"Items", "Items"}},
        {"SGRunPeriod.Row1", {"Start Date", "起始日期"}},
        {"SGRunPeriod.Row2", {"End Date", "结束日期"}},
        {"BtnOK", {"OK", "确定"}},
        {"BtnCancel", {"Cancel", "取消"}},
    };
    return table;
}
// clang-format on

std::string CaptionOf(const std::vector<ControlCaption>& table, const std::string& control) {
    // The match is exact, case included, and the first row wins, so a second row with the same key
    // would never be reached. The result is a string of its own: after a change of language it has
    // to be looked up again.
    for (const auto& c : table)
        if (c.control == control) return c.caption.text();
    return {};
}

}  // namespace solwick
