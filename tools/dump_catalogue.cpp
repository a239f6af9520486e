// Prints the class catalogue as the project file sees it: every registered
// class that a project file can hold (drawn components with data, connectors,
// non-drawn objects), in registration order, with the Fields the project
// writer produces for it. The relation workbook generator reads this.
//
// Format: UTF-8 text, one record per line, fields separated by TAB:
//   class   <class> <kind: node|connector|system> <data class or empty>
//   prop    <property> <default text>      published properties, in order
//   sub     <name property> <object type>  compound units: SubNameProps/SubIdfTypes
//   column  <column name>                  system classes with a table, in order
//   field   <Field name>                   connectors: the fixed Fields, in order
//   repeat  <Field name> <count>           connectors: the multi-side Field, repeated
//   end
// Lines starting with "#" are comments.
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "editor/core/graph_objects.h"
#include "editor/core/registry.h"

namespace {

using plenarium::ClassInfo;
using plenarium::RegisteredClass;
using plenarium::RegKind;

// Tabs and line breaks would break the record format; no descriptor holds one.
bool Printable(std::string_view s) { return s.find_first_of("\t\r\n") == std::string_view::npos; }

void Line(std::ostream& out, std::initializer_list<std::string_view> cells) {
    bool first = true;
    for (std::string_view c : cells) {
        if (!Printable(c)) throw std::runtime_error("unprintable text: " + std::string(c));
        if (!first) out << '\t';
        out << c;
        first = false;
    }
    out << '\n';
}

void DumpConnector(std::ostream& out, std::string_view name) {
    Line(out, {"field", "Connector_Name"});
    // One Field for each port a connector can hold.
    const std::string count = std::to_string(plenarium::kMaxConnectorPorts);
    if (name == "TZoneSupplyPlenum") {
        Line(out, {"field", "ZoneName"});
        Line(out, {"field", "ZoneNodeName"});
        Line(out, {"field", "Inlet_Node_Name"});
        Line(out, {"repeat", "Outlet_Node_Name", count});
    } else if (name == "TZoneReturnPlenum") {
        Line(out, {"field", "ZoneName"});
        Line(out, {"field", "ZoneNodeName"});
        Line(out, {"field", "Outlet_Node_Name"});
        Line(out, {"repeat", "Inlet_Node_Name", count});
    } else if (name == "TZoneMixer") {
        Line(out, {"field", "Outlet_Node_Name"});
        Line(out, {"repeat", "Inlet_Node_Name", count});
    } else if (name == "TZoneSplitter") {
        Line(out, {"field", "Inlet_Node_Name"});
        Line(out, {"repeat", "Outlet_Node_Name", count});
    } else if (name == "TMixer") {
        Line(out, {"field", "Outlet_Branch_Name"});
        Line(out, {"repeat", "Inlet_Branch_Name", count});
    } else if (name == "TMySplitter") {
        Line(out, {"field", "Inlet_Branch_Name"});
        Line(out, {"repeat", "Outlet_Branch_Name", count});
    } else {
        throw std::runtime_error("connector without Field layout: " + std::string(name));
    }
}

void DumpData(std::ostream& out, const ClassInfo& info) {
    for (const auto& p : info.props) Line(out, {"prop", p.name, p.defaultText});
    for (size_t i = 0; i < info.subNameProps.size(); ++i)
        Line(out, {"sub", info.subNameProps[i], info.subIdfTypes[i]});
    for (const auto& c : info.columns) Line(out, {"column", c});
}

int Dump(std::ostream& out) {
    int missing = 0;
    out << "# Class catalogue: classes a project file can hold, in registration order.\n";
    for (const RegisteredClass* cls : plenarium::Registry().Classes()) {
        switch (cls->kind) {
            case RegKind::Connector:
                Line(out, {"class", cls->name, "connector", ""});
                DumpConnector(out, cls->name);
                Line(out, {"end"});
                break;
            case RegKind::Node:
            case RegKind::System: {
                const ClassInfo* info = cls->Descriptor();
                if (!info) {
                    std::cerr << "dump_catalogue: " << cls->name << " has no descriptor\n";
                    ++missing;
                    break;
                }
                Line(out, {"class", cls->name, cls->kind == RegKind::Node ? "node" : "system",
                           info->name});
                DumpData(out, *info);
                Line(out, {"end"});
                break;
            }
            case RegKind::Link:         // no Fields
            case RegKind::Placeholder:  // never joins a document
            case RegKind::Form:
                break;
        }
    }
    return missing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc > 2) {
            std::cerr << "usage: dump_catalogue [output file]\n";
            return 2;
        }
        if (argc == 1) return Dump(std::cout);
        std::ofstream file(argv[1], std::ios::binary);
        if (!file) {
            std::cerr << "dump_catalogue: cannot write " << argv[1] << "\n";
            return 1;
        }
        int rc = Dump(file);
        file.close();
        if (!file) {
            std::cerr << "dump_catalogue: cannot write " << argv[1] << "\n";
            return 1;
        }
        return rc;
    } catch (const std::exception& e) {
        std::cerr << "dump_catalogue: " << e.what() << "\n";
        return 1;
    }
}
