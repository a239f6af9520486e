#pragma once
// The database report's statement and its run: the SQL text built from the
// definition, the connection (with the login when the connection string
// wants one) and OpenQuery, which fills the report by its type.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "report/grid/tabulon.h"

namespace tabulon {

class TDatabaseConnection;

// The statement of the definition, untrimmed (GBK): SELECT with every
// field as EXPRE<index>, FROM, and the WHERE, GROUP BY, HAVING and ORDER BY
// clauses that are not empty. Names and clauses go in as they are.
std::string GetSqlText(const TDatabaseSettings& settings);

// A read-only connection from a connection string, asking the user name
// and password (TDatabaseUserFrm) when the string holds both placeholders;
// null when the string does not parse, the login is cancelled or the
// connection fails; `refusal` then says why (UTF-8): where the string does
// not read, the cancelled login, or what TDatabaseConnection::Open says.
std::unique_ptr<TDatabaseConnection> ConnectDatabase(TTabulon& report, std::u16string_view text,
                                                     std::string* refusal = nullptr);

// Runs the definition's query and fills the report by ReportType; failures
// reach the host through OnError. Then pagination, the view, Saved, the
// repaint and the events of the input cell and selection. Returns the
// message of a connection or statement that failed (fired already); the
// fillers report their own failures.
std::optional<std::string> OpenQuery(TTabulon& report);

}  // namespace tabulon
