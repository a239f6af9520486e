/*
 * Keeps the launcher's user-visible texts in two languages and fills in their numbered
 * placeholders. A constant table pairs each field of Messages with an English and a Chinese
 * literal; choosing a language copies one column into a single shared object, and Msg() hands that
 * object out for reading. InitLanguage therefore has to run before the first text is shown, and
 * may run again to switch. Texts with %1 to %9 go through Format, which builds a new string, so a
 * sentence already built keeps the language it was made in.
 */
#include "launcher/messages.h"

#include "platform/ui/language.h"

namespace solwick {

namespace {

// The language as LanguageName and IsChinese report it. It starts as English before InitLanguage
// has run, although the table's texts are not loaded at that point. Only InitLanguage writes it,
// and it stores kChinese or kEnglish, so other code can compare it with those two.
std::string g_languageName = kEnglish;
// The texts in the current language, one object for the whole program. Until InitMessages has run,
// the fields hold what Messages itself gives them, not the table's texts. Nothing here locks it: a
// switch of language rewrites the strings in place, so it must not overlap with another thread
// that is reading them.
Messages g_messages;

// One row of the table: where a text goes and its wording in both languages. A new message needs a
// field in Messages and a row in kTexts; without the row InitMessages leaves the field alone, and
// the text never gets its wording. Rows are filled by position, and both wordings have the same
// type, so swapping the order of the two members here would still compile and would exchange the
// languages.
struct Pair {
    // A pointer to the member, not to a string: it names the field in any Messages object and is
    // applied to g_messages in InitMessages. It fits std::string members only, so a field of
    // another type cannot stand in the table.
    std::string Messages::*field;
    // A string literal, which lasts as long as the program; MessageTexts relies on that when it
    // hands out views of it. Adjacent literals in a row join into one text, so a piece that ends a
    // word needs its own space, as MsgReplaceSolution shows.
    const char* english;
    // The caller fills both wordings with the same argument list, so a number must mean the same
    // argument in each. The order may differ: MsgMustBeBlankUnder names %3 before %5 in English
    // and %5 before %3 in Chinese. A number may also repeat, as %3 does in MsgLoopFluidDiffers.
    // Renumbering one column alone would put values in the wrong places without an error.
    const char* chinese;
};

// clang-format off
const Pair kTexts[] = {
    {&Messages::MsgInvalidSolution, "Invalid Solution File!", "这不是一个合法的解决方案文件!"},
    {&Messages::MsgNoSolution, "There is No Existed Solution File!", "当前没有打开任何解决方案文件!"},
    {&Messages::MsgNoIdfFile, "There is No Idf File in Current Solution!", "当前方案中不存在已经生成的idf文件!"},
    {&Messages::MsgNoBdlFile, "There is No BDL File in Current Solution!", "当前方案中不存在BDL文件!"},
    {&Messages::MsgNoHvacFile, "There is No HVAC File in Current Solution!", "当前方案中不存在HVAC文件!"},
    {&Messages::MsgNoEpwFile, "There is No Epw File in Current Solution!", "当前方案中不存在Epw文件!"},
    {&Messages::MsgSolutionNameEmpty, "Solution Name Must not be NULL!", "解决方案的名称不能为空"},
    {&Messages::MsgSolutionNameBlank, "there must not be any blank spaces in  Solution name", "解决方案的名称中不能包含空格"},
    {&Messages::MsgSolutionPathBlank, "there must not be any blank spaces in Solution path", "解决方案所在的路径中不能包含空格"},
    {&Messages::MsgSolutionPathEmpty, "Solution Path Must not be NULL!", "解决方案的路径不能为空"},
    {&Messages::MsgSolutionPathMissing, "Solution Path Not Exist!", "当前设定路径不存在"},
    {&Messages::MsgSelectSolutionPath, "Select Solution Path", "选择解决方案所在的文件夹"},

    {&Messages::MsgSolutionNameInvalid,
     "The Solution name must not hold \"/\", \"\\\", \"..\", control characters or characters outside GB2312!",
     "解决方案的名称中不能包含“/”、“\\”、“..”、控制字符或GB2312以外的字符!"},
    {&Messages::MsgFolderNotCreated, "Could not create the folder %1: %2", "无法创建文件夹%1：%2"},
    {&Messages::MsgCopyFailed, "Could not copy %1 to %2: %3", "无法将%1复制到%2：%3"},
    {&Messages::MsgProgramNotStarted, "Could not start %1: %2", "无法启动%1：%2"},
    {&Messages::MsgFileNotOpened, "Could not open %1", "无法打开%1"},
    {&Messages::MsgFileNotOpenedWhy, "Could not open %1: %2", "无法打开%1：%2"},
    {&Messages::MsgNoTextViewer,
     "No program to show text files was found: install a text editor (for instance gedit, mousepad or kate) and make it the desktop's default application for plain text (text/plain).",
     "找不到显示文本文件的程序：请安装一个文本编辑器（例如gedit、mousepad或kate），并把它设为桌面的纯文本（text/plain）默认程序。"},
    {&Messages::MsgNoDesktopOpener, "The desktop opener xdg-open (package xdg-utils) is not installed.",
     "未安装桌面打开程序xdg-open（xdg-utils软件包）。"},
    {&Messages::MsgNoAssociation, "The desktop has no application for this kind of file.",
     "桌面上没有能打开这类文件的程序。"},
    {&Messages::MsgNoReportViewer,
     "No program to show the report (a web page) was found: install a web browser (for instance firefox-esr or chromium) and make it the desktop's default application for web pages (text/html).",
     "找不到显示报表（网页）的程序：请安装一个网页浏览器（例如firefox-esr或chromium），并把它设为桌面的网页（text/html）默认程序。"},
    {&Messages::MsgNotSimulationInput,
     "%1 is no simulation input: %2. The building model was not replaced.",
     "%1不是模拟输入文件：%2。建筑模型未被替换。"},
    {&Messages::MsgInputNotText, "it holds bytes that are no text", "其中含有非文本的字节"},
    {&Messages::MsgInputUnended, "the object that begins on line %1 is not ended by \";\"",
     "第%1行开始的对象没有以“;”结束"},
    {&Messages::MsgInputNoKnownObject, "it holds no object of the EnergyPlus data dictionary",
     "其中没有EnergyPlus数据字典中的对象"},
    {&Messages::MsgFileExcerptCut, "…", "…"},
    {&Messages::MsgBuildingNotImported, "%1 cannot be imported: %2. The building model was not replaced.",
     "无法导入%1：%2。建筑模型未被替换。"},
    {&Messages::MsgUtf16Text, "it is UTF-16 text (byte order mark %1); save it as UTF-8 or GBK text",
     "该文件是UTF-16编码的文本（字节顺序标记%1），请另存为UTF-8或GBK编码"},
    {&Messages::MsgMarkedNotUtf8,
     "it begins with the byte order mark of UTF-8 text, but line %1 holds bytes that are no UTF-8",
     "文件以UTF-8的字节顺序标记开头，但第%1行含有不符合UTF-8编码的字节"},
    {&Messages::MsgNotInGbk,
     "line %1 holds the character \"%2\" (U+%3), which GBK, the code page of building models, cannot hold",
     "第%1行含有字符“%2”（U+%3），建筑模型所用的GBK编码无法表示该字符"},
    {&Messages::MsgMixedEncodings,
     "it is neither wholly UTF-8 nor wholly GBK text: line %1 is UTF-8 text, but line %2 holds bytes that are no UTF-8; save it in one of the two",
     "该文件既不全是UTF-8文本，也不全是GBK文本：第%1行是UTF-8文本，但第%2行含有不符合UTF-8编码的字节，请以其中一种编码保存"},
    {&Messages::MsgCommentsReplaced,
     "Comments of the building model held characters that GBK, the code page of building models, cannot hold; each was replaced with \"?\" (EnergyPlus skips comments, and no name changed):",
     "建筑模型的注释中含有建筑模型所用的GBK编码无法表示的字符，每个都已替换为“?”（EnergyPlus跳过注释，名称没有改变）："},
    {&Messages::MsgCommentCharacters, "line %1: %2", "第%1行：%2"},
    {&Messages::MsgBuildingModelRefused,
     "The building model %1 cannot go into the simulation input: %2. Import the building model again.",
     "建筑模型%1无法写入模拟输入文件：%2。请重新导入建筑模型。"},
    {&Messages::MsgNotWeatherFile,
     "%1 is no EnergyPlus weather file: %2. The weather file of the solution was not replaced.",
     "%1不是EnergyPlus天气文件：%2。方案的天气文件未被替换。"},
    {&Messages::MsgWeatherHeader, "line %1 is not its \"%2\" header line", "第%1行不是“%2”文件头行"},
    {&Messages::MsgWeatherNoData, "it holds no data line after its eight header lines",
     "八行文件头之后没有数据行"},
    {&Messages::MsgWeatherDataLine,
     "line %1 is no weather data line (year, month, day, hour, minute and the weather's values: 35 fields)",
     "第%1行不是气象数据行（年、月、日、时、分和气象数值，共35个字段）"},
    {&Messages::MsgSimulationFailed, "The simulation did not complete (%1). The end of its error file %2:\n\n%3",
     "模拟计算没有完成（%1）。错误文件%2的末尾：\n\n%3"},
    {&Messages::MsgSimulationFailedSevere,
     "The simulation did not complete (%1). The severe errors in its error file %2:\n\n%3\n\nThe end of the error file:\n\n%4",
     "模拟计算没有完成（%1）。错误文件%2中的严重错误：\n\n%3\n\n错误文件的末尾：\n\n%4"},
    {&Messages::MsgSimulationNoErr, "The simulation did not complete (%1) and wrote no error file %2.",
     "模拟计算没有完成（%1），也没有写出错误文件%2。"},
    {&Messages::MsgExitStatus, "exit status %1", "退出状态%1"},
    {&Messages::MsgEndedBySignal, "ended by signal %1", "被信号%1终止"},
    {&Messages::MsgMessageCounts, "%1, %2", "%1，%2"},
    {&Messages::MsgEndAndCounts, "%1; %2", "%1；%2"},
    {&Messages::MsgOneWarning, "1 warning", "1个警告"},
    {&Messages::MsgWarnings, "%1 warnings", "%1个警告"},
    {&Messages::MsgOneSevereError, "1 severe error", "1个严重错误"},
    {&Messages::MsgSevereErrors, "%1 severe errors", "%1个严重错误"},
    {&Messages::MsgSimulationCompleted, "The simulation completed: %1.", "模拟计算完成：%1。"},
    {&Messages::MsgSimulationNotCompleted, "The simulation did not complete (%1).", "模拟计算没有完成（%1）。"},
    {&Messages::MsgSimulationCancelled, "The simulation was cancelled; the files it had written were removed.",
     "模拟计算已取消，其已写出的文件已删除。"},
    {&Messages::MsgSimulationRunning,
     "%1 is being simulated already, in another Solwick window or by RunEPlus.sh: it cannot be simulated twice at once. The results of that run stay; start this one when it has ended.",
     "%1正在另一个Solwick窗口中或由RunEPlus.sh模拟计算，不能同时再计算一次。那次计算的结果保持不变；请在它结束后再开始计算。"},
    {&Messages::MsgSimulationNotStarted,
     "The simulation did not start: %1\n\nThe results of the last simulation are as they were.",
     "模拟计算没有开始：%1\n\n上次模拟计算的结果保持不变。"},
    {&Messages::MsgLockNotOpened,
     "the lock file %1, which keeps two runs of the input apart, cannot be opened (%2)",
     "无法打开用于使同一输入的两次运行互不干扰的锁文件%1（%2）"},
    {&Messages::MsgOutputNotWritable, "the output folder %1 cannot be written (%2)",
     "输出文件夹%1不可写（%2）"},
    {&Messages::MsgErrFileNotShown, "The error file %1 was not shown: %2", "未能显示错误文件%1：%2"},
    {&Messages::MsgNoReportYet, "There is no report yet (%1): Simulation makes it.",
     "还没有报告（%1）：“计算”会生成报告。"},
    {&Messages::MsgLastRunNotCompleted,
     "The last simulation did not complete, so there is no report (%1). Its error file %2 says why.",
     "上次模拟计算没有完成，因此没有报告（%1）。错误文件%2说明了原因。"},
    {&Messages::MsgLastRunReportNotShown,
     "The last simulation did not complete, so its report %1 is not shown: its figures may be wrong. Its error file %2 says why.",
     "上次模拟计算没有完成，因此不显示其报告%1：其中的数据可能有误。错误文件%2说明了原因。"},
    {&Messages::MsgLastRunUnknown,
     "The report %1 is not shown: it is not known whether the simulation that wrote it completed (there is no end file %2). Simulation makes it anew.",
     "不显示报告%1：无法知道生成它的模拟计算是否完成（没有结束文件%2）。“计算”会重新生成报告。"},
    {&Messages::MsgNamesNotRestored, "The names in %1 were left as EnergyPlus wrote them: %2",
     "%1中的名称保持EnergyPlus写出的样子：%2"},
    {&Messages::MsgReplaceSolution,
     "The solution \"%1\" exists already in %2.\n\nIts building model, HVAC system and weather "
     "will be replaced by those of the template \"%3\", and what was drawn or imported there is lost. "
     "Replace them?",
     "解决方案\"%1\"已存在于%2。\n\n其建筑模型、HVAC系统和天气文件将被模版\"%3\"的替换，"
     "其中已绘制或导入的内容将丢失。是否替换？"},
    {&Messages::MsgSolutionNotCreated,
     "The solution \"%1\" was not created: config.xml still names the solution that was open, and it stays open.",
     "解决方案\"%1\"未能创建：config.xml中记录的仍是原先打开的解决方案，该方案保持打开。"},
    {&Messages::MsgNotSolutionFile, "%1 is no solution file: %2.", "%1不是解决方案文件：%2。"},
    {&Messages::MsgSolutionIsConfig,
     "it is the program folder's config.xml, which tells the editor the open solution",
     "这是程序文件夹中的config.xml，用于告诉编辑器当前打开的解决方案"},
    {&Messages::MsgSolutionFoldersMissing,
     "its folder holds none of a solution's folders (BDL, HVAC, output, weather, price)",
     "其所在的文件夹中没有解决方案的任何子文件夹（BDL、HVAC、output、weather、price）"},
    {&Messages::MsgIniNotWritten, "Could not write %1: %2", "无法写入%1：%2"},
    {&Messages::MsgProgramFolderNotWritable,
     "The program folder %1 cannot be written (%2). A new solution is recorded in config.xml there: make the folder writable, or install Solwick in a folder you may write to.",
     "程序文件夹%1无法写入（%2）。新建的解决方案要记录在其中的config.xml里：请让该文件夹可写，或把Solwick安装到可写的文件夹。"},
    {&Messages::MsgDictionaryMissing, "Could not read the EnergyPlus data dictionary %1: %2",
     "无法读取EnergyPlus数据字典%1：%2"},
    {&Messages::MsgPreviousInputKept,
     "The simulation input %1 was not replaced: it is still the one the previous IDF File assembled.",
     "模拟输入文件%1未被替换，仍是上一次“IDF输出”生成的文件。"},
    {&Messages::MsgObjectsLeftOut,
     "These objects were left out of the IDF file because their zone group has no zone node:",
     "以下对象所属的温区组没有温区节点，未写入IDF文件："},
    {&Messages::MsgLeftOutObject, "%1 \"%2\" (zone group \"%3\")", "%1 \"%2\"（温区组\"%3\"）"},
    {&Messages::MsgLeftOutMember, "%1 \"%2\": member \"%3\" (zone group \"%4\")",
     "%1 \"%2\"：成员\"%3\"（温区组\"%4\"）"},
    {&Messages::MsgZoneGroupsWithoutZones,
     "These zone groups have no zones, so EnergyPlus gets no zone for them or their equipment: pick the zones of each in its zone node's form:",
     "以下温区组没有温区，EnergyPlus因此得不到它们及其设备所服务的温区：请在各温区节点的属性窗口中选择其温区："},
    {&Messages::MsgZoneGroupWithoutZones, "zone group \"%1\"", "温区组\"%1\""},
    {&Messages::MsgPortsWithoutBranch,
     "These ports of splitters and mixers lead to no branch (nothing on a branch is linked to them), and EnergyPlus stops on the blank branch name: link each to a component of a branch, or take the port off by lowering the port count in the connector's editor:",
     "以下分支器和混合器的端口没有对应的支路（没有支路上的部件与之连接），EnergyPlus会因空白的支路名称而停止：请把每个端口连接到某条支路上的部件，或在该连接件的编辑窗口中减少端口个数以去掉该端口："},
    {&Messages::MsgOutletWithoutBranch, "%1 \"%2\": outlet %3", "%1 \"%2\"：出口%3"},
    {&Messages::MsgInletWithoutBranch, "%1 \"%2\": inlet %3", "%1 \"%2\"：进口%3"},
    {&Messages::MsgNoIdfType,
     "The object \"%2\" (%1) of the HVAC file has no IDF object type: save the project again in Plenarium.",
     "HVAC文件中的对象\"%2\"（%1）没有IDF对象类型，请在Plenarium中重新保存项目。"},
    {&Messages::MsgZoneNodeNoGroup,
     "The zone node \"%1\" of the HVAC file has no zone group: save the project in Plenarium with Save.",
     "HVAC文件中的温区节点\"%1\"没有温区组，请在Plenarium中用“保存”保存项目。"},
    {&Messages::MsgZoneNodeIncomplete, "The zone node \"%1\" of the HVAC file has no zone list.",
     "HVAC文件中的温区节点\"%1\"没有温区列表。"},
    {&Messages::MsgListEntriesMissing,
     "The list \"%2\" (%1) of the HVAC file has fewer zone-group entries than members: save the project in Plenarium with Save.",
     "HVAC文件中的列表\"%2\"（%1）的温区组条目少于成员，请在Plenarium中用“保存”保存项目。"},
    {&Messages::MsgBadValue,
     "The value \"%1\" of the field %2 of %3 \"%4\" holds a character an IDF value cannot hold (\",\", \";\", \"!\" or a line break).",
     "%3 \"%4\"的字段%2的值\"%1\"包含IDF值中不允许的字符（“,”、“;”、“!”或换行）。"},
    {&Messages::MsgBadFieldName, "The field name \"%1\" of %2 \"%3\" holds a line break.",
     "%2 \"%3\"的字段名\"%1\"包含换行。"},
    {&Messages::MsgBadObjectType, "The object type \"%1\" of the class %2 is not a valid IDF object type.",
     "类%2的对象类型\"%1\"不是合法的IDF对象类型。"},
    {&Messages::MsgNotInCodePage, "The text \"%1\" holds characters the IDF file cannot hold.",
     "文本\"%1\"包含IDF文件无法保存的字符。"},
    {&Messages::MsgNotAProject,
     "The HVAC file is not a Plenarium project: its root element is \"%1\", not \"EnergyPlusRoot\".",
     "HVAC文件不是Plenarium项目：其根元素是\"%1\"而不是\"EnergyPlusRoot\"。"},
    {&Messages::MsgValuesUnwritten,
     "These values have no field in the EnergyPlus 7.2 object and were not written to the IDF file:",
     "以下数值在EnergyPlus 7.2对象中没有对应字段，未写入IDF文件："},
    {&Messages::MsgUnwrittenValue, "%1 \"%2\": %3 = \"%4\"", "%1 \"%2\"：%3 = \"%4\""},
    {&Messages::MsgValuesMissing,
     "EnergyPlus requires these fields, which have no value in the IDF file:",
     "以下字段是EnergyPlus必需的，但在IDF文件中没有值："},
    {&Messages::MsgFieldInForm, " (\"%1\" in the form \"%2\")", "（“%2”表单的“%1”）"},
    {&Messages::MsgFieldOnPage, " (\"%1\" on the page \"%3\" of the form \"%2\")",
     "（“%2”表单“%3”页的“%1”）"},
    {&Messages::MsgMissingValue, "%1 \"%2\": %3", "%1 \"%2\"：%3"},
    {&Messages::MsgListsShared,
     "These node lists are claimed by more than one zone group; each is written for the zones of every group that claims it:",
     "以下节点列表被多个温区组占用，已为占用它的每个温区组的温区各写一份："},
    {&Messages::MsgSharedList, "%1 \"%2\": zone groups %3", "%1 \"%2\"：温区组%3"},
    {&Messages::MsgUniquesRepeated,
     "EnergyPlus takes one object of each of these types, and the IDF file holds more:",
     "EnergyPlus只接受以下每种类型的一个对象，但IDF文件中有多个："},
    {&Messages::MsgRepeatedUnique, "%1: %2 objects", "%1：%2个对象"},
    {&Messages::MsgNamesMerged,
     "EnergyPlus upper-cases names byte by byte, which turns some Chinese characters into others, and takes these names for one:",
     "EnergyPlus逐字节地将名称转为大写，这会把某些汉字变成别的汉字，因此把以下名称当作同一个名称："},
    {&Messages::MsgSolutionFolderNotWritable,
     "IDF File cannot write in the solution's folder %1 (%2): it keeps its copies of the building model and the HVAC system there.",
     "“IDF输出”无法写入方案文件夹%1（%2）：它要在其中存放建筑模型和HVAC系统的副本。"},
    {&Messages::MsgWorkingCopyRefused, "its copy %1 there: %2", "其中的副本%1：%2"},
    {&Messages::MsgNamesCaseOnly,
     "EnergyPlus compares names with letter case aside and stops on two objects of one kind under one name (\"duplicate name\"); rename one of them:",
     "EnergyPlus比较名称时不区分大小写，同类的两个对象同名时会停止（“duplicate name”）；请为其中一个改名："},
    {&Messages::MsgMergedNames, "%1: EnergyPlus reads each as \"%2\"", "%1：EnergyPlus都读作\"%2\""},
    {&Messages::MsgPortsUnlinked,
     "Nothing feeds these inlets: their node leaves no component and is no node of a loop, branch or zone, nor an outdoor air node, and EnergyPlus stops on such an inlet:",
     "以下进口没有来流：其节点不是任何部件的出口，不是环路、支路或温区的节点，也不是室外空气节点，EnergyPlus会因此停止："},
    {&Messages::MsgUnlinkedPort, "%1 \"%2\": %3 \"%4\"", "%1 \"%2\"：%3 \"%4\""},
    {&Messages::MsgOutletsOutdoor,
     "These outlets are outdoor air nodes: EnergyPlus gives them the outdoor air's conditions, and what the component does to the air is lost. Take each out of the outdoor air node lists and name there the inlet by which the outdoor air enters:",
     "以下出口是室外空气节点：EnergyPlus赋予它们室外空气的状态，部件对空气的处理因此丢失。请把它们从室外空气节点列表中移除，并在列表中填写室外空气进入的进口："},
    {&Messages::MsgObjectsCannotRun,
     "EnergyPlus 7.2 stops on these objects whatever their values:",
     "无论取何值，EnergyPlus 7.2都无法运行以下对象："},
    {&Messages::MsgCannotRunObject, "%1 \"%2\": %3", "%1 \"%2\"：%3"},
    {&Messages::MsgSparkChillerCannotRun,
     "the SPARK chiller has no EnergyPlus 7.2 object; Chiller:Electric, which stands for it, needs a nominal capacity, COP and temperature rise coefficient it does not have",
     "SPARK冷水机组没有对应的EnergyPlus 7.2对象；代替它写出的Chiller:Electric需要额定容量、COP和温升系数，而该类没有这些值"},
    {&Messages::MsgBlankSizes,
     "EnergyPlus reads these blank sizes as 0 and leaves the component out of the simulation; a new object has autosize there:",
     "EnergyPlus把以下空白的尺寸读作0，并在模拟中略去该部件；新建的对象在此处为autosize："},
    {&Messages::MsgBlankSize, "%1 \"%2\": %3: type a size, or %4", "%1 \"%2\"：%3：请输入尺寸或%4"},
    {&Messages::MsgConditionsUnmet, "EnergyPlus stops on these values as they stand together:",
     "以下数值组合在一起时EnergyPlus将停止："},
    {&Messages::MsgMustBeBlankUnder, "%1 \"%2\": %3 = \"%4\" must be blank while %5 is %6",
     "%1 \"%2\"：%5为%6时%3（\"%4\"）必须为空"},
    {&Messages::MsgMustBeAboveZeroWith,
     "%1 \"%2\": %3 must be above 0 (or autosize) when %4 is given",
     "%1 \"%2\"：给出%4时%3必须大于0（或为autosize）"},
    {&Messages::MsgAutosizeWithout,
     "%1 \"%2\": %3 cannot be autosize while %4 is blank: clear it, or fill %4",
     "%1 \"%2\"：%4为空时%3不能为autosize：请将其清空，或填写%4"},
    {&Messages::MsgAutosizeNeedsObject,
     "%1 \"%2\": %3 = autosize needs a %4 of this object: add one, or type a size",
     "%1 \"%2\"：%3为autosize时需要该对象的%4：请添加一个，或输入尺寸"},
    {&Messages::MsgNoInternalSource,
     "%1 \"%2\": %3 \"%4\" is no Construction:InternalSource of the building model: name one with an internal source",
     "%1 \"%2\"：%3 \"%4\"不是建筑模型中的Construction:InternalSource：请指定带内热源的构造"},
    {&Messages::MsgAutosizeFallsShort,
     "%1 \"%2\": %3 = autosize: EnergyPlus 7.2 sizes it as a coil of the air loop, short of what %4 \"%5\" needs to regenerate: type a size",
     "%1 \"%2\"：%3为autosize：EnergyPlus 7.2按空气环路的盘管确定其尺寸，不足以满足%4 \"%5\"再生所需：请输入尺寸"},
    {&Messages::MsgRefusedUnder,
     "%1 \"%2\": %3 is %4 (or blank), with which %5 cannot be %6: choose %7",
     "%1 \"%2\"：%3为%4（或为空）时%5不能为%6：请选择%7"},
    {&Messages::MsgKeyRefused, "%1 \"%2\": %3 is %4: %5: choose %6",
     "%1 \"%2\"：%3为%4：%5：请选择%6"},
    {&Messages::MsgPipeInZoneStops,
     "EnergyPlus 7.2 stops in the first hour of the design days' sizing (the zone's humidity becomes NaN)",
     "EnergyPlus 7.2在设计日尺寸计算的第一个小时即停止（该温区的湿度变为NaN）"},
    {&Messages::MsgAirCondenserOnLoop,
     "%1 \"%2\": Condenser Type is %3, but its condenser inlet \"%4\" is on the branch \"%5\": choose WaterCooled, or take the condenser off the loop",
     "%1 \"%2\"：冷凝器类型为%3，但其冷凝器进口\"%4\"在支路\"%5\"上：请选择WaterCooled，或将冷凝器从环路上断开"},
    {&Messages::MsgCondenserOffLoop,
     "%1 \"%2\": Condenser Type is %3, but its condenser inlet \"%4\" is on no loop's branch: link the condenser into a condenser loop's branch, or choose AirCooled",
     "%1 \"%2\"：冷凝器类型为%3，但其冷凝器进口\"%4\"不在任何环路的支路上：请将冷凝器接入冷却水环路的支路，或选择AirCooled"},
    {&Messages::MsgLoopFluidDiffers,
     "%1 \"%2\" takes %3, but its loop \"%4\" carries %5: set the loop's Fluid Type to %3, or use a component of the loop's fluid",
     "%1 \"%2\"使用%3，但其所在环路\"%4\"的流体为%5：请把环路的流体类型设为%3，或改用适合该流体的部件"},
    {&Messages::MsgLoopFluidKeyDiffers,
     "%1 \"%2\": %3 is %4, but the loop \"%5\" it is on carries %6: choose the loop's fluid there, or put it on a loop of %4",
     "%1 \"%2\"：%3为%4，但其所在环路\"%5\"的流体为%6：请在此选择该环路的流体，或将其接到%4的环路上"},
    {&Messages::MsgSteamFlowBlank,
     "%1 \"%2\": %3 is blank while its steam side is on the loop \"%4\": EnergyPlus sizes that loop to no flow and its boiler heats nothing; type a flow, or autosize",
     "%1 \"%2\"：其蒸汽侧在环路\"%4\"上，而%3为空：EnergyPlus将该环路的流量定为零，锅炉不供热；请输入流量或autosize"},
    {&Messages::MsgSetpointsMissing,
     "EnergyPlus stops on these components, which need a setpoint manager at one of their nodes:",
     "以下部件需要在其某个节点上设置设定点管理器，否则EnergyPlus将停止："},
    {&Messages::MsgSetpointNodeBlank,
     "%1 \"%2\": %3 is blank: name the node (its outlet) and set a temperature there with a setpoint manager",
     "%1 \"%2\"：%3为空：请填写节点（其出口）并用设定点管理器在该节点设定温度"},
    {&Messages::MsgNoSetpointAt, "%1 \"%2\": no setpoint manager sets %3 at \"%4\": add one there",
     "%1 \"%2\"：没有设定点管理器在\"%4\"设定%3：请在该节点添加一个"},
    {&Messages::MsgPlacesRefused, "EnergyPlus 7.2 stops on these components where they stand:",
     "以下部件所在的位置EnergyPlus 7.2不接受，将因此停止："},
    {&Messages::MsgRefusedOnAirBranch, "%1 \"%2\" on the air loop branch \"%3\": %4",
     "%1 \"%2\"在空气环路支路\"%3\"上：%4"},
    {&Messages::MsgRefusedInOutdoorAirList,
     "%1 \"%2\" in the outdoor air equipment list \"%3\": %4",
     "%1 \"%2\"在新风设备列表\"%3\"中：%4"},
    {&Messages::MsgRunsInDxSystemOrUnit,
     "it runs only inside a CoilSystem:Cooling:DX or a unit that holds it",
     "它只能在CoilSystem:Cooling:DX或包含它的机组中运行"},
    {&Messages::MsgRunsInHeatPump, "it runs only inside a heat pump that holds it",
     "它只能在包含它的热泵中运行"},
    {&Messages::MsgRunsInMultiSpeedHeatPump, "it runs only inside a multi-speed heat pump",
     "它只能在多速热泵中运行"},
    {&Messages::MsgRunsInWaterToAirHeatPump, "it runs only inside a water-to-air heat pump",
     "它只能在水-空气热泵中运行"},
    {&Messages::MsgOnOffFanRunsInUnit,
     "it runs only inside a unit; on a branch use a constant- or variable-volume fan",
     "它只能在机组中运行；支路上请使用定风量或变风量风机"},
    {&Messages::MsgRunsAsZoneEquipment, "it is zone equipment: list it in a zone's equipment list",
     "它是温区设备：请将其列入温区的设备列表"},
    {&Messages::MsgRunsInOutdoorAirList, "it belongs in the outdoor air system's equipment list",
     "它应在新风系统的设备列表中"},
    {&Messages::MsgRunsOnBranch, "it belongs on the air loop's branch", "它应在空气环路的支路上"},
    {&Messages::MsgObjectsIdle, "These objects can do nothing as the input stands:",
     "按目前的输入，以下对象不起任何作用："},
    {&Messages::MsgIdleObject, "%1 \"%2\": %3", "%1 \"%2\"：%3"},
    {&Messages::MsgIdleNightVentilation,
     "no night ventilation availability manager uses it: add one, or delete it",
     "没有夜间通风可用性管理器使用它：请添加一个，或删除它"},
    {&Messages::MsgIdlePerformanceData,
     "no desiccant heat exchanger names it: name it in one, or delete it",
     "没有除湿换热器引用它：请在换热器中引用它，或删除它"},
    {&Messages::MsgIdleStorageTank,
     "nothing draws water from it: name it as a component's supply tank, or delete it",
     "没有部件从中取水：请将其设为某部件的供水水箱，或删除它"},
    {&Messages::MsgIdleIceStorage,
     "no PlantEquipmentOperation:ComponentSetpoint scheme runs it, so it neither charges nor "
     "discharges: list it in one, with a setpoint at its outlet",
     "没有PlantEquipmentOperation:ComponentSetpoint运行方案运行它，它既不蓄冷也不释冷："
     "请将其列入这样的方案，并在其出口设定温度"},
    {&Messages::MsgNoFlowOnSide,
     "%1 \"%2\": %3 is 0 while %4 is given: that side carries no water; type a flow, or autosize",
     "%1 \"%2\"：给出%4时%3为0：该侧没有水流；请输入流量，或autosize"},
    {&Messages::MsgEngineTakesKey,
     "%1 \"%2\": %3 = \"%4\" is the data dictionary's key, but EnergyPlus 7.2 stops on it and "
     "takes \"%5\" there: type \"%5\"",
     "%1 \"%2\"：%3 = \"%4\"是数据字典的键值，但EnergyPlus 7.2遇到它会停止，此处只接受\"%5\"："
     "请输入\"%5\""},
    {&Messages::MsgZonesUnknown,
     "These fields name a zone the building model does not have; EnergyPlus stops on them:",
     "以下字段所指的温区在建筑模型中不存在；EnergyPlus将因此停止："},
    {&Messages::MsgUnknownZone, "%1 \"%2\": %3 = \"%4\"", "%1 \"%2\"：%3 = \"%4\""},
    {&Messages::MsgReportSetupMissing, "Report setup is not part of this version of Solwick.",
     "此版本的Solwick不包含报告定义。"},
    {&Messages::MsgBadRunPeriodDate,
     "The run period date \"%1\" (column %2) is not a date of the form year-month-day; the file was not changed.",
     "时段日期\"%1\"（第%2列）不是“年-月-日”形式的日期，文件未修改。"},
    {&Messages::MsgBadReportValue,
     "The value \"%1\" (%2, column %3) holds a character an IDF value cannot hold (\",\", \";\", \"!\" or a line break); the file was not changed.",
     "数值\"%1\"（%2，第%3列）包含IDF值中不允许的字符（“,”、“;”、“!”或换行），文件未修改。"},
    {&Messages::MsgNoRefrigerant,
     "%1 \"%2\": the engine reads the properties of its refrigerant %3, which the building model does not hold (FluidProperties:Name \"%3\" and its tables): import a building model with them",
     "%1 \"%2\"：EnergyPlus读取其制冷剂%3的物性，但建筑模型中没有（FluidProperties:Name \"%3\"及其物性表）：请导入含有这些物性的建筑模型"},
    {&Messages::MsgPondStartsFrozen,
     "%1 \"%2\": the engine starts the pond frozen, at %3 C (the mean of the outdoor dry-bulb and the deep ground temperature) on the design day \"%4\", and stops once it has been frozen for 30 hours: use another ground heat exchanger there, or a building model whose design days and deep ground temperatures start the pond above 0 C",
     "%1 \"%2\"：在设计日\"%4\"，EnergyPlus以%3 C（室外干球温度与深层土壤温度的平均值）起算水塘温度，即已结冰，结冰30小时后即停止：请在此处改用其他地埋换热器，或使用设计日与深层土壤温度使水塘起始温度高于0 C的建筑模型"},
};
// clang-format on

}  // namespace

// Loads the texts of one language into g_messages and changes nothing else: the name behind
// LanguageName and the language of the platform's dialogs stay as they were. InitLanguage is the
// call that moves all three together. It can be called repeatedly, since each call overwrites
// every field the table names.
void InitMessages(const std::string& languageName) {
    // An exact comparison. An empty name, another spelling or an unknown language gives English,
    // with no error to the caller.
    bool chinese = languageName == kChinese;
    // The assignment copies the literal into the field's own string, so the object stays the same
    // and a reference from Msg() sees the new wording. A view or c_str() pointer taken from a
    // field earlier may dangle afterwards. If two rows named the same field, the later one would
    // win.
    for (const auto& p : kTexts) g_messages.*(p.field) = chinese ? p.chinese : p.english;
}

// Sets the launcher's language in its three places: the name kept here, the platform's user
// interface and the message texts. Going through this one function keeps them in step, so that a
// dialog's buttons and its message do not differ in language. main calls it before it asks the
// platform for the current language to install Qt's translations.
void InitLanguage(const std::string& languageName) {
    bool chinese = languageName == kChinese;
    // Stores one of the two known names and not the argument. An unknown name would otherwise come
    // back from LanguageName while the texts shown are English.
    g_languageName = chinese ? kChinese : kEnglish;
    // The platform layer has its own enumeration, so the name is translated here; as with the
    // texts, everything but kChinese becomes English.
    platform::ui::SetLanguage(chinese ? platform::ui::Language::Chinese
                                      : platform::ui::Language::English);
    // Passing the original name is enough: InitMessages makes the same comparison with kChinese
    // and so reaches the same choice as the two steps above. If the test for Chinese changes in
    // one function, it has to change in the other.
    InitMessages(languageName);
}

// Returns a reference to the variable itself, so a caller that keeps the reference sees a later
// switch; one that needs the name as it was has to copy it.
const std::string& LanguageName() { return g_languageName; }
// Asks the stored name, not the loaded texts: after a call of InitMessages alone the two can
// disagree.
bool IsChinese() { return g_languageName == kChinese; }

// The way to the texts for code outside this namespace block. The reference stays valid for the
// program's life and follows a switch of language, so it can be kept; text copied out of it, or
// built from it with Format, does not follow. It is const, which leaves the changes to
// InitMessages.
const Messages& Msg() { return g_messages; }

// Lists both wordings of every row, English first, in the table's order, whatever language is
// loaded. It reads the table and not g_messages, so it needs no InitLanguage call before it. The
// placeholders are still in the texts, and the fields' names are not part of the result.
std::vector<std::pair<std::string_view, std::string_view>> MessageTexts() {
    std::vector<std::pair<std::string_view, std::string_view>> texts;
    // Each view takes its length from the literal's terminating zero, so neither wording in a row
    // may be null. The views point at the literals and not at copies, and stay valid after the
    // vector is gone.
    for (const auto& p : kTexts) texts.emplace_back(p.english, p.chinese);
    return texts;
}

// Words the two counts of a run in the current language, such as "1 warning, 3 severe errors" for
// 1 and 3. The parts are made first and then joined by a pattern of their own, because the comma
// differs between the languages. A count of zero is not left out: 0 and 0 give "0 warnings, 0
// severe errors".
std::string MessageCountsText(long long warnings, long long severe) {
    const Messages& m = Msg();
    // Exactly 1 has a text of its own, since English needs the singular; it holds no placeholder
    // and is used without Format. Other counts, zero included, take the plural pattern. The string
    // made by to_string is a temporary that lives until the end of the whole expression, so the
    // view Format gets of it is good for the duration of the call.
    const std::string w =
        warnings == 1 ? m.MsgOneWarning : Format(m.MsgWarnings, {std::to_string(warnings)});
    // The same choice for severe errors, made apart from the first, so that singular and plural
    // can mix: 2 and 1 give "2 warnings" and "1 severe error".
    const std::string e =
        severe == 1 ? m.MsgOneSevereError : Format(m.MsgSevereErrors, {std::to_string(severe)});
    // w becomes %1 and e becomes %2, so the order in this list decides which count comes first.
    // Both are finished texts by now, and Format does not look for placeholders inside them again.
    return Format(m.MsgMessageCounts, {w, e});
}

// Replaces %1 to %9 in `pattern` with the arguments in their order, in one pass from left to
// right. An argument may be used several times or not at all, and one that the pattern does not
// name is ignored without notice. There is no escape for a percent sign: it stays as it is unless
// a digit from 1 to 9 with an argument behind it follows. The views are only read during the call,
// and the result owns its text.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    // The 32 extra bytes are room for short arguments and no limit; a longer result makes the
    // string grow.
    out.reserve(pattern.size() + 32);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // The length test comes first, so a "%" at the very end is copied and nothing past the
        // view is read. One digit is all that counts: "%10" with the first argument "a" gives
        // "a0". "%0" is no placeholder and stays. Working byte by byte suits UTF-8 text, because
        // the bytes of a Chinese character are all 0x80 or above and cannot be mistaken for "%" or
        // a digit.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            // Placeholders count from 1 and the list from 0, so '1' gives 0 and '9' gives 8. The
            // test above keeps the difference from being negative before it becomes unsigned.
            size_t n = static_cast<size_t>(pattern[i + 1] - '1');
            // A placeholder without an argument is left in the text, so a missing value shows up
            // instead of vanishing: "%1; %2" with the one argument "a" gives "a; %2".
            if (n < args.size()) {
                // An initializer_list has no index operator, hence the step from begin(). The
                // argument goes straight to the output and is not scanned, so a file name that
                // holds "%2" appears as it is and does not pull in the second argument. An empty
                // argument removes the placeholder and adds nothing.
                out += *(args.begin() + n);
                // Steps onto the digit; the loop's own increment then moves past it. For "%1 x" i
                // goes from 0 to 1 here and to 2 for the next round, which is the space.
                ++i;
                // Skips the copy below: c still holds the "%", which would otherwise follow the
                // inserted argument.
                continue;
            }
        }
        // Ordinary bytes arrive here, and so does a "%" that started no usable placeholder. In
        // that case i still stands on the "%", so the byte after it is looked at in its own round,
        // and "%%1" with "a" gives "%a".
        out += c;
    }
    return out;
}

}  // namespace solwick
