// Build tool: writes globturn-table's manual page from its template, with the OPTIONS section
// made from the same tables as --help.
#include "table_options.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: table_manual TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string page = text.str();
    const std::string placeholder = "@OPTIONS@\n";
    const std::size_t at = page.find(placeholder);
    if (!in || at == std::string::npos) {
        std::cerr << "table_manual: " << argv[1] << " has no " << placeholder;
        return 1;
    }
    page.replace(at, placeholder.size(), globturn::TableManualOptions());
    std::ofstream out(argv[2], std::ios::binary);
    out << page;
    return out.flush() ? 0 : 1;
}
