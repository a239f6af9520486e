// The database definition in the report stream: sub-records 33 to 46 of
// block 0x20.
#include "report/grid/tabulon.h"
#include "report/io/report_stream.h"

namespace tabulon {

void WriteDatabaseRecords(TStreamWriter&, const TTabulon&) {}

bool ReadDatabaseRecord(TStreamReader&, TTabulon&, uint8_t) { return false; }

}  // namespace tabulon
