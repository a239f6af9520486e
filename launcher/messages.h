#pragma once
// Solwick's language and the message texts every launcher window uses.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace solwick {

// The language name the build starts with when nothing else is said.
inline constexpr const char* kEnglish = "English";
inline constexpr const char* kChinese = "Chinese";

// Fixes the program's language: only the exact text "Chinese" selects
// Chinese, any other text English. Sets the process-wide language of
// platform/ui and fills the message texts (InitMessages).
void InitLanguage(const std::string& languageName);
// "English" or "Chinese", as written into config.xml.
const std::string& LanguageName();
bool IsChinese();

// The message texts, filled by InitMessages in the current language.
struct Messages {
    std::string MsgInvalidSolution;
    std::string MsgNoSolution;
    std::string MsgNoIdfFile;
    std::string MsgNoBdlFile;
    std::string MsgNoHvacFile;
    std::string MsgNoEpwFile;
    std::string MsgSolutionNameEmpty;
    std::string MsgSolutionNameBlank;
    std::string MsgSolutionPathBlank;
    std::string MsgSolutionPathEmpty;
    std::string MsgSolutionPathMissing;
    std::string MsgSelectSolutionPath;  // the folder browser's title

    // Further messages of this launcher; "%1", "%2", ... stand for the
    // texts Format() puts in.
    std::string MsgSolutionNameInvalid;
    std::string MsgFolderNotCreated;    // %1 folder, %2 reason
    std::string MsgCopyFailed;          // %1 source, %2 target, %3 reason
    std::string MsgProgramNotStarted;   // %1 program, %2 reason
    std::string MsgFileNotOpened;       // %1 path
    std::string MsgFileNotOpenedWhy;    // %1 path, %2 reason
    std::string MsgNoTextViewer;        // why no text file could be shown
    std::string MsgNoDesktopOpener;     // xdg-open is not installed
    std::string MsgNoAssociation;       // the desktop has no application for the file
    std::string MsgNoReportViewer;      // no application shows the report (a web page)
    std::string MsgNotSimulationInput;  // %1 file, %2 why (one of the three below)
    std::string MsgInputNotText;
    std::string MsgInputUnended;  // %1 line
    std::string MsgInputNoKnownObject;
    std::string MsgFileExcerptCut;       // the mark of a cut line or of lines left out
    std::string MsgBuildingNotImported;  // %1 file, %2 why (one of the three below)
    std::string MsgUtf16Text;            // %1 its byte order mark
    std::string MsgMarkedNotUtf8;        // %1 line
    std::string MsgNotInGbk;             // %1 line, %2 character, %3 its code (hex)
    std::string MsgMixedEncodings;       // %1 a line of UTF-8 text, %2 a line that is no UTF-8
    std::string MsgBuildingModelRefused;  // %1 file, %2 why (one of those above)
    std::string MsgNotWeatherFile;       // %1 file, %2 why (one of the three below)
    std::string MsgWeatherHeader;        // %1 line, %2 the header it must be
    std::string MsgWeatherNoData;
    std::string MsgWeatherDataLine;         // %1 line
    std::string MsgSimulationFailed;        // %1 how it ended, %2 error file, %3 its last lines
    std::string MsgSimulationFailedSevere;  // %1 how it ended, %2 error file, %3 its severe
                                            // errors, %4 its last lines
    std::string MsgSimulationNoErr;         // %1 how it ended, %2 error file
    std::string MsgExitStatus;              // %1 exit status
    std::string MsgEndedBySignal;           // %1 signal number
    std::string MsgMessageCounts;           // %1 the warnings, %2 the severe errors (below)
    std::string MsgEndAndCounts;            // %1 how the run ended, %2 its counts
    std::string MsgOneWarning;
    std::string MsgWarnings;  // %1 count
    std::string MsgOneSevereError;
    std::string MsgSevereErrors;            // %1 count
    std::string MsgSimulationCompleted;     // %1 the counts
    std::string MsgSimulationNotCompleted;  // %1 how it ended
    std::string MsgSimulationCancelled;
    std::string MsgSimulationRunning;      // %1 the input
    std::string MsgSimulationNotStarted;   // %1 why
    std::string MsgLockNotOpened;          // %1 lock file, %2 reason
    std::string MsgOutputNotWritable;      // %1 output folder, %2 reason
    std::string MsgErrFileNotShown;        // %1 error file, %2 what is missing
    std::string MsgNoReportYet;            // %1 the report's path
    std::string MsgLastRunNotCompleted;    // %1 the report's path, %2 the error file
    std::string MsgLastRunReportNotShown;  // %1 the report's path, %2 the error file
    std::string MsgLastRunUnknown;         // %1 the report's path, %2 the end file
    std::string MsgNamesNotRestored;       // %1 file, %2 reason
    std::string MsgReplaceSolution;        // %1 solution, %2 its folder, %3 template
    std::string MsgSolutionNotCreated;     // %1 solution
    std::string MsgNotSolutionFile;        // %1 file, %2 why (one of the three below)
    std::string MsgSolutionIsConfig;
    std::string MsgSolutionFoldersMissing;
    std::string MsgIniNotWritten;             // %1 path, %2 reason
    std::string MsgProgramFolderNotWritable;  // %1 program folder, %2 reason
    std::string MsgDictionaryMissing;         // %1 path, %2 reason
    std::string MsgPreviousInputKept;         // %1 the assembled input
    std::string MsgObjectsLeftOut;            // followed by one line per object
    std::string MsgLeftOutObject;             // %1 object type, %2 name, %3 zone group
    std::string MsgLeftOutMember;             // %1 object type, %2 name, %3 member, %4 zone group
    std::string MsgZoneGroupsWithoutZones;    // followed by one line per zone group
    std::string MsgZoneGroupWithoutZones;     // %1 zone group
    std::string MsgPortsWithoutBranch;        // followed by one line per port
    std::string MsgOutletWithoutBranch;       // %1 object type, %2 name, %3 outlet number
    std::string MsgInletWithoutBranch;        // %1 object type, %2 name, %3 inlet number
    std::string MsgNoIdfType;                 // %1 class, %2 name
    std::string MsgZoneNodeNoGroup;           // %1 name
    std::string MsgZoneNodeIncomplete;        // %1 name
    std::string MsgListEntriesMissing;        // %1 class, %2 name
    std::string MsgBadValue;                  // %1 value, %2 field, %3 object type, %4 name
    std::string MsgBadFieldName;              // %1 field, %2 object type, %3 name
    std::string MsgBadObjectType;             // %1 object type, %2 class
    std::string MsgNotInCodePage;             // %1 text
    std::string MsgNotAProject;               // %1 root element
    std::string MsgValuesUnwritten;           // followed by one line per value
    std::string MsgUnwrittenValue;            // %1 object type, %2 name, %3 property, %4 value
    std::string MsgFieldInForm;               // %1 label, %2 form
    std::string MsgFieldOnPage;               // %1 label, %2 form, %3 page
    std::string MsgValuesMissing;             // followed by one line per field
    std::string MsgMissingValue;              // %1 object type, %2 name, %3 field
    std::string MsgMissingValueFrom;          // %1 object type, %2 name, %3 field, %4 where from
    std::string MsgQuadraticLinearFrom;
    std::string MsgFanItIsFor;
    std::string MsgSizingWordRefused;         // %1 object type, %2 name, %3 field, %4 word
    std::string MsgListsShared;               // followed by one line per list
    std::string MsgSharedList;                // %1 object type, %2 name, %3 zone groups
    std::string MsgUniquesRepeated;           // followed by one line per type
    std::string MsgRepeatedUnique;            // %1 object type, %2 count
    std::string MsgCommentsReplaced;          // followed by one line per line of the file
    std::string MsgCommentCharacters;         // %1 line, %2 the characters
    std::string MsgNamesMerged;               // followed by one line per engine form
    std::string MsgSolutionFolderNotWritable;  // %1 folder, %2 reason
    std::string MsgWorkingCopyRefused;         // %1 file name, %2 reason
    std::string MsgNamesCaseOnly;              // followed by one line per engine form
    std::string MsgMergedNames;               // %1 the names, %2 the engine's form
    std::string MsgPortsUnlinked;             // followed by one line per inlet
    std::string MsgUnlinkedPort;              // %1 object type, %2 name, %3 field, %4 node
    std::string MsgOutletsOutdoor;            // followed by one MsgUnlinkedPort line per outlet
    std::string MsgUnheld;                    // %1 object type, %2 name, %3 what to do
    std::string MsgUnheldBreaksBranch;        // %1 object type, %2 name, %3 branch, %4 what to do
    std::string MsgTypeOnBranchAfter;         // %1 branch, %2 type, %3 name, %4 inlet, %5 outlet
    std::string MsgTypeFirstOnBranch;         // %1 branch, %2 inlet, %3 outlet
    std::string MsgListInOutdoorAirAfter;     // %1 list, %2 type, %3 name
    std::string MsgListFirstInOutdoorAir;     // %1 list
    std::string MsgListInZone;                // %1 list, %2 zone
    std::string MsgLinkWhereHeldOrDelete;
    std::string MsgObjectsCannotRun;          // followed by one line per object
    std::string MsgCannotRunObject;           // %1 object type, %2 name, %3 why
    std::string MsgSparkChillerCannotRun;
    std::string MsgBlankSizes;           // followed by one line per field
    std::string MsgBlankSize;            // %1 object type, %2 name, %3 field, %4 "autosize"
    std::string MsgConditionsUnmet;      // followed by one line per finding
    std::string MsgMustBeBlankUnder;     // %1 type, %2 name, %3 field, %4 value, %5 field, %6 key
    std::string MsgMustBeAboveZeroWith;  // %1 type, %2 name, %3 field, %4 the field given
    std::string MsgAutosizeWithout;      // %1 type, %2 name, %3 field, %4 the blank field
    std::string MsgAutosizeNeedsObject;  // %1 type, %2 name, %3 field, %4 object type
    std::string MsgNoInternalSource;     // %1 type, %2 name, %3 field, %4 construction,
                                         // %5 what to do
    std::string MsgNameSourceConstruction;
    std::string MsgImportSourceConstruction;
    std::string MsgSurfaceNoInternalSource;  // %1 type, %2 name, %3 surface, %4 construction,
                                             // %5 what to do
    std::string MsgNameSourceSurface;
    std::string MsgImportSourceSurface;
    std::string MsgAutosizeFallsShort;  // %1 type, %2 name, %3 field, %4 holder type, %5 name,
                                        // %6 W per m3/s, %7 MsgSizeForFlow or MsgFlowAutosized
    std::string MsgSizeForFlow;         // %1 W, %2 m3/s
    std::string MsgFlowAutosized;
    std::string MsgSizeFallsShort;  // %1 type, %2 name, %3 field, %4 value, %5 holder type,
                                    // %6 name, %7 m3/s, %8 W, %9 W per m3/s
    std::string MsgRefusedUnder;  // %1 type, %2 name, %3 key field, %4 key, %5 field, %6 value,
                                  // %7 the key to choose
    std::string MsgKeyRefused;  // %1 type, %2 name, %3 field, %4 key, %5 why, %6 the key to choose
    std::string MsgNamedTwice;  // %1 type, %2 name, %3 type naming it, %4 first, %5 second
    std::string MsgPipeInZoneStops;
    std::string MsgAirCondenserOnLoop;   // %1 type, %2 name, %3 condenser type, %4 node,
                                         // %5 branch
    std::string MsgCondenserOffLoop;     // %1 type, %2 name, %3 condenser type, %4 node
    std::string MsgLoopFluidDiffers;     // %1 type, %2 name, %3 its fluid, %4 loop,
                                         // %5 the loop's fluid
    std::string MsgLoopFluidHeld;        // %1 type, %2 name, %3 its fluid, %4 loop,
                                         // %5 the loop's fluid, %6 type, %7 name of one of it
    std::string MsgLoopFluidKeyDiffers;  // %1 type, %2 name, %3 field, %4 key, %5 loop,
                                         // %6 the loop's fluid
    std::string MsgSteamFlowBlank;       // %1 type, %2 name, %3 field, %4 loop
    std::string MsgSetpointsMissing;     // followed by one line per component
    std::string MsgSetpointNodeBlank;    // %1 type, %2 name, %3 field
    std::string MsgNoSetpointAt;         // %1 type, %2 name, %3 control variable, %4 node
    std::string MsgPlacesRefused;        // followed by one line per component
    std::string MsgRefusedOnAirBranch;   // %1 type, %2 name, %3 branch, %4 where it runs
    std::string MsgRefusedInOutdoorAirList;  // %1 type, %2 name, %3 list, %4 where it runs
    std::string MsgOnDemandSide;             // %1 type, %2 name, %3 field, %4 node, %5 loop, %6 why
    std::string MsgFreeCoolingOnSupply;
    std::string MsgInHeatingList;  // %1 type, %2 name, %3 list, %4 why
    std::string MsgChillerHeaterHeatingStops;
    std::string MsgRunsInDxSystemOrUnit;
    std::string MsgRunsInHeatPump;
    std::string MsgRunsInMultiSpeedHeatPump;
    std::string MsgRunsInWaterToAirHeatPump;
    std::string MsgOnOffFanRunsInUnit;
    std::string MsgRunsAsZoneEquipment;
    std::string MsgRunsInOutdoorAirList;
    std::string MsgRunsOnBranch;
    std::string MsgWarnedEachStep;      // followed by one line per component
    std::string MsgOutdoorsOnIdleLoop;  // %1 type, %2 name, %3 loop
    std::string MsgObjectsIdle;  // followed by one line per object
    std::string MsgIdleObject;   // %1 object type, %2 name, %3 why
    std::string MsgIdleNightVentilation;
    std::string MsgIdlePerformanceData;
    std::string MsgIdleStorageTank;
    std::string MsgIdleIceStorage;
    std::string MsgIdleNoEffectiveness;
    std::string MsgNoFlowOnSide;  // %1 type, %2 name, %3 flow field, %4 inlet field
    std::string MsgEngineTakesKey;  // %1 type, %2 name, %3 field, %4 value, %5 key
    std::string MsgZonesUnknown;  // followed by one line per field
    std::string MsgUnknownZone;   // %1 object type, %2 name, %3 field, %4 zone
    std::string MsgReportSetupMissing;
    std::string MsgBadRunPeriodDate;  // %1 date text, %2 run period column
    std::string MsgBadReportValue;    // %1 value, %2 grid title, %3 column
    std::string MsgNoRefrigerant;     // %1 type, %2 name, %3 refrigerant
    std::string MsgPondStartsFrozen;  // %1 type, %2 name, %3 temperature, %4 design day

    // What a system drawn from nothing lacks, and where the user makes it.
    std::string MsgConnectorBranchMissing;  // %1 object type, %2 name, %3 field, %4 port
    std::string MsgConnectorInlet;
    std::string MsgConnectorOutlet;
    std::string MsgConnectorNumberedPort;        // %1 inlet or outlet, %2 its number
    std::string MsgCurvesWhere;                  // the last line of the missing values
    std::string MsgUnlinkedZoneUnitInlet;        // as MsgUnlinkedPort, of a zone unit's air inlet
    std::string MsgUnlinkedOutdoorAirInlet;      // the same, of a unit's outdoor air inlet
    std::string MsgBranchNamesOutdoorAirSystem;  // %1 type, %2 name of the system
    std::string MsgObjectsLeftOver;              // followed by one line per object
    std::string MsgLeftOverObject;   // %1 type, %2 name, %3 the system data list's entry
    std::string MsgSystemLacks;      // followed by one line per finding
    std::string MsgBranchOnNoList;   // %1 type, %2 name
    std::string MsgListOnNoLoop;     // %1 type, %2 name
    std::string MsgNoConnectorList;  // %1 type, %2 name, %3 field, %4 branch list, %5 count,
                                     // %6 the blank field, %7 the connectors
    std::string MsgConnectorsNamed;  // %1 splitter, %2 mixer
    std::string MsgConnectorsOfSide;
    std::string MsgCoilWithoutController;  // %1 type, %2 name, %3 air loop, %4 water inlet,
                                           // %5 air outlet
    std::string MsgControllerNotListed;    // %1 type, %2 name, %3 coil type, %4 coil, %5 air loop
    std::string MsgAirBranchNoFlow;        // %1 type, %2 name, %3 field, %4 air loop
    std::string MsgAirLoopNoFlow;          // %1 type, %2 name, %3 field
    std::string MsgNoSystemSizing;         // %1 type, %2 name
    std::string MsgNoPlantSizing;          // %1 type, %2 name
    std::string MsgZoneSizingNoEquipment;  // %1 type, %2 name
    std::string MsgNoZoneSizing;           // %1 type, %2 name, %3 zone
    std::string MsgThermostatNoEquipment;  // %1 type, %2 name, %3 zone
    std::string MsgNoSupplyPath;       // %1 type, %2 name, %3 field, %4 node, %5 the zone splitter
    std::string MsgNoReturnPath;       // %1 type, %2 name, %3 field, %4 node, %5 the zone mixer
    std::string MsgZoneSplitterNamed;  // %1 name
    std::string MsgZoneSplitterThere;
    std::string MsgZoneMixerNamed;  // %1 name
    std::string MsgZoneMixerThere;
};

// Fills the message texts for `languageName` ("Chinese" or anything else).
void InitMessages(const std::string& languageName);
const Messages& Msg();
// Every message text as its English and Chinese pair, for checks of them all.
std::vector<std::pair<std::string_view, std::string_view>> MessageTexts();
// The English texts, whatever the program's language (the input checker's).
const Messages& EnglishMsg();

// The completion message of the IDF assembly, English in both languages.
inline constexpr const char* kConvertComplete = "Convert Complete!";

// "3 warnings, 1 severe error": an error file's counts in the language.
std::string MessageCountsText(long long warnings, long long severe);

// Replaces "%1" ... "%9" in `pattern` by `args` in order.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace solwick
