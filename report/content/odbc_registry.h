#pragma once
// What the ODBC driver manager has registered, read as it reads it: through
// unixODBC's installer library (libodbcinst), loaded when first asked.
// Without that library nothing is registered.
#include <optional>
#include <string>

namespace tabulon {

// The library the driver manager loads for the driver registered as `name`
// (exactly as SQLGetInstalledDrivers lists it, with a Driver64 or Driver
// entry): nothing when no driver is registered by that name, for the
// driver manager would then load `name` itself as a library.
std::optional<std::string> RegisteredOdbcDriver(const std::string& name);

// An entry of the data source `dsn` (ODBC.INI: the user's, then the
// system's); empty when there is none.
std::string DataSourceEntry(const std::string& dsn, const std::string& entry);

}  // namespace tabulon
