// usercenter: the user center and the maker's web host as one HTTP service, plus the operator's
// commands on the same store.
#include <iostream>

#include "admin.h"
#include "options.h"
#include "passwords.h"
#include "service.h"
#include "store.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << server::Usage();
        return 0;
    }
    auto parsed = server::ParseOptions(args);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "usercenter: " << *error << '\n' << server::Usage();
        return 2;
    }
    const auto& options = std::get<server::Options>(parsed);
    if (!server::InitCrypto()) {
        std::cerr << "usercenter: libsodium cannot be initialised\n";
        return 1;
    }
    try {
        auto database = server::OpenDatabase(options.dataDir, options.databaseUrl);
        // The light cost exists for the test suite only and comes with the test hooks.
        server::Store store(*database, options.testHooks ? server::HashCost::kLight
                                                         : server::HashCost::kInteractive);
        if (options.admin) return server::RunAdmin(store, options.adminArgs, std::cout, std::cerr);
        return server::RunService(options, store) ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "usercenter: " << error.what() << '\n';
        return 1;
    }
}
