#include "admin.h"

#include <ctime>

#include "charset.h"
#include "registration.h"
#include "wire.h"

namespace server {

int RunAdmin(Store& store, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err) {
    const std::string& command = args.at(0);
    auto want = [&](size_t low, size_t high) {
        if (args.size() - 1 >= low && args.size() - 1 <= high) return true;
        err << "usercenter admin: wrong number of arguments for " << command << '\n';
        return false;
    };
    auto done = [&](bool found, const std::string& name) {
        if (found) return 0;
        err << "usercenter admin: no user named " << name << '\n';
        return 1;
    };
    if (command == "add-user") {
        if (!want(2, 3)) return 2;
        const std::string& name = args[1];
        int width = DisplayWidth(name);
        std::string email = args.size() > 3 ? args[3] : "";
        if (width < 1 || width > 15 || args[2].empty() ||
            (!email.empty() && !IsEmailAddress(email))) {
            err << "usercenter admin: a name of 1-15 characters (a Chinese one counts 2), a "
                   "password and "
                   "optionally a valid e-mail address are needed\n";
            return 2;
        }
        if (!store.CreateUser(name, args[2], email, std::time(nullptr))) {
            err << "usercenter admin: the name " << name << " is taken\n";
            return 1;
        }
        out << "added " << name << '\n';
        return 0;
    }
    if (command == "set-balance" || command == "set-netwins" || command == "set-vip") {
        if (!want(2, 2)) return 2;
        std::int64_t low = 0;
        std::int64_t high = command == "set-vip"       ? 1
                            : command == "set-netwins" ? kMaxNetWins
                                                       : 2147483647;
        auto value = ParseInteger(args[2], low, high);
        if (!value) {
            err << "usercenter admin: " << command << " wants a number in " << low << ".." << high
                << '\n';
            return 2;
        }
        if (command == "set-balance") return done(store.SetBalance(args[1], *value), args[1]);
        if (command == "set-vip") return done(store.SetVip(args[1], *value != 0), args[1]);
        return done(store.SetNetWins(args[1], static_cast<int>(*value)), args[1]);
    }
    if (command == "set-password") {
        if (!want(2, 2)) return 2;
        return done(store.SetPassword(args[1], args[2]), args[1]);
    }
    if (command == "revoke") {
        if (!want(1, 1)) return 2;
        return done(store.RevokeSessions(args[1]), args[1]);
    }
    if (command == "list") {
        if (!want(0, 0)) return 2;
        out << "name\temail\tnet wins\trating\tbalance\tvip\tfree retractions\n";
        for (const AccountRow& row : store.ListUsers()) {
            out << row.name << '\t' << row.email << '\t' << row.netWins << '\t' << row.rating
                << '\t' << row.balance << '\t' << (row.vip ? 1 : 0) << '\t' << row.freeRetracts
                << '\n';
        }
        return 0;
    }
    err << "usercenter admin: unknown command " << command << '\n';
    return 2;
}

}  // namespace server
