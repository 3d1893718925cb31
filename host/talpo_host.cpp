// talpo_host: plays the host application. It opens its database session,
// writes the session parameters the library reads, loads the library,
// hands it the session (DBSync), opens the windows asked for through the
// window exports and tears the library down (LibExit).
//
// The password of the session parameters never travels on the command line
// (other users can read it there) and is never printed.

#include "shell/library/talpo.h"

#include <libpq-fe.h>

#include <dlfcn.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const WindowExports[] = {
    "Ex_F_OrdemCompra",          "Ex_F_Parametro",
    "Ex_F_LinhaAbate",           "Ex_F_LiberacaoCotaOC",
    "Ex_F_RegiaoCompraMateriaPrima", "Ex_F_IndicePrecoMateriaPrima",
    "Ex_F_IndicePrecoMateriaPrimaMovimento", "Ex_F_ContratoFornecimentoMP",
    "Ex_F_HedgeContrato",
};

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1; // an export reported an error
constexpr int ExitUsage = 2;
constexpr int ExitSetup = 3; // no session or no library
constexpr int ExitSessionLost = 4; // the server ended the session during the run
constexpr int ExitNoCompany = 5; // --company names no company of the database

struct Options {
    std::string dbname, host, port, user;
    std::string passwordFile, scenario, library;
    std::string language = "1", company = "1";
    std::string exportName;
    bool modal = true;
};

const char* Usage() {
    return "usage: talpo_host [options] [EXPORT]\n"
           "  EXPORT                 a window export to call first (Ex_F_OrdemCompra ...)\n"
           "  --modeless             call it with the modal flag off\n"
           "  --scenario FILE        read the user's actions from FILE instead of standard input\n"
           "  --dbname NAME          database (default: PGDATABASE, else talpo_demo)\n"
           "  --host H --port P --user U   connection (default: libpq's PG* variables)\n"
           "  --password-file FILE   the user's password (else TALPO_PASSWORD, the password libpq used,\n"
           "                         or a prompt on the terminal)\n"
           "  --language N           1 Portuguese, 2 Spanish, 3 English (default 1)\n"
           "  --company N            the session's company (default 1)\n"
           "  --library PATH         the library (default: libtalpo.so beside this program)\n"
           "after DBSync, commands: open EXPORT [modeless] | exports | help | quit\n";
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& target) {
            if (i + 1 >= args.size()) return false;
            target = args[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--modeless") options.modal = false;
        else if (arg == "--scenario") ok = value(options.scenario);
        else if (arg == "--dbname") ok = value(options.dbname);
        else if (arg == "--host") ok = value(options.host);
        else if (arg == "--port") ok = value(options.port);
        else if (arg == "--user") ok = value(options.user);
        else if (arg == "--password-file") ok = value(options.passwordFile);
        else if (arg == "--language") ok = value(options.language);
        else if (arg == "--company") ok = value(options.company);
        else if (arg == "--library") ok = value(options.library);
        else if (arg == "--password") {
            std::cerr << "talpo_host: a password on the command line is visible to other users; "
                         "use --password-file or TALPO_PASSWORD\n";
            return std::nullopt;
        } else if (!arg.empty() && arg[0] != '-' && options.exportName.empty()) options.exportName = arg;
        else ok = false;
        if (!ok) return std::nullopt;
    }
    // A company is a code, as the host's own company register numbers them.
    if (options.company.empty() || options.company.size() > 9 ||
        options.company.find_first_not_of("0123456789") != std::string::npos) {
        std::cerr << "talpo_host: --company takes a company code (a whole number)\n";
        return std::nullopt;
    }
    if (options.dbname.empty()) {
        const char* env = std::getenv("PGDATABASE");
        options.dbname = env && *env ? env : "talpo_demo";
    }
    return options;
}

std::string ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the password file " + path);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// A password typed on the terminal, without echo; nothing without a terminal.
std::optional<std::string> PromptPassword() {
    FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty) return std::nullopt;
    std::fputs("password of the session user: ", tty);
    std::fflush(tty);
    termios saved{};
    const bool terminal = tcgetattr(fileno(tty), &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(fileno(tty), TCSAFLUSH, &quiet);
    }
    char buffer[512] = {};
    const bool read = std::fgets(buffer, sizeof buffer, tty) != nullptr;
    if (terminal) tcsetattr(fileno(tty), TCSAFLUSH, &saved);
    std::fputs("\n", tty);
    std::fclose(tty);
    if (!read) return std::nullopt;
    std::string password(buffer);
    while (!password.empty() && (password.back() == '\n' || password.back() == '\r')) password.pop_back();
    std::memset(buffer, 0, sizeof buffer);
    return password;
}

struct PgConnCloser {
    void operator()(PGconn* conn) const { PQfinish(conn); }
};
using Connection = std::unique_ptr<PGconn, PgConnCloser>;

Connection Connect(const Options& options, const std::string& filePassword) {
    std::vector<const char*> keys, values;
    auto add = [&](const char* key, const std::string& value) {
        if (value.empty()) return;
        keys.push_back(key);
        values.push_back(value.c_str());
    };
    add("dbname", options.dbname);
    add("host", options.host);
    add("port", options.port);
    add("user", options.user);
    add("password", filePassword);
    const std::string applicationName = "talpo_host"; // outlives the call below
    add("application_name", applicationName);
    keys.push_back(nullptr);
    values.push_back(nullptr);
    return Connection(PQconnectdbParams(keys.data(), values.data(), 1));
}

// libpq's conninfo quoting: 'value' with \ and ' escaped.
std::string ConnInfoValue(const char* value) {
    std::string quoted = "'";
    for (const char* c = value ? value : ""; *c; ++c) {
        if (*c == '\\' || *c == '\'') quoted += '\\';
        quoted += *c;
    }
    return quoted + "'";
}

// Whether the company exists in the database: the host hands over a session
// of a company it knows, never of one that does not exist.
bool CompanyExists(PGconn* conn, const std::string& company, bool& exists) {
    const char* params[] = {company.c_str()};
    PGresult* result = PQexecParams(conn, "SELECT 1 FROM talpo_fis.empresa WHERE codigo_empresa = $1::numeric", 1,
                                    nullptr, params, nullptr, nullptr, 0);
    const bool ok = PQresultStatus(result) == PGRES_TUPLES_OK;
    if (!ok) std::cerr << "talpo_host: cannot read the companies: " << PQerrorMessage(conn);
    exists = ok && PQntuples(result) > 0;
    PQclear(result);
    return ok;
}

// The rows the library reads at DBSync, on the host's own session.
bool WriteSessionRows(PGconn* conn, const Options& options, const std::string& password) {
    const std::string server = "host=" + ConnInfoValue(PQhost(conn)) + " port=" + ConnInfoValue(PQport(conn)) +
                               " dbname=" + ConnInfoValue(PQdb(conn));
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"*BDE*SERVER NAME", server},
        {"*BDE*USER NAME", PQuser(conn)},
        {"*BDE*PASSWORD", password},
        {"*BDE*DEFAULT COMPANY", options.company},
        {"*BDE*LANGUAGE", options.language},
    };
    int order = 0;
    for (const auto& [name, value] : rows) {
        const std::string number = std::to_string(++order);
        const char* params[] = {name.c_str(), number.c_str(), value.c_str()};
        PGresult* result = PQexecParams(
            conn, "INSERT INTO talpo.talpo_session (name, n_value, c_value) VALUES ($1, $2::numeric, $3)", 3,
            nullptr, params, nullptr, nullptr, 0);
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        if (!ok) std::cerr << "talpo_host: cannot write the session parameters: " << PQerrorMessage(conn);
        PQclear(result);
        if (!ok) return false;
    }
    return true;
}

// Standard input read through a buffer that keeps every line read, so that
// the number of the line read last can be told from a pipe as from a file:
// the host and the library's windows count by seeking back to the start of
// the input (InputLineNumber), which a pipe cannot do by itself. It reads a
// line at a time, so that a person or a program feeding the pipe line by line
// is answered at once.
class KeptInput : public std::streambuf {
public:
    explicit KeptInput(std::streambuf* source) : source_(source) {}
    std::streambuf* Source() const { return source_; }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        std::string line;
        for (int_type c = source_->sbumpc(); c != traits_type::eof(); c = source_->sbumpc()) {
            line += traits_type::to_char_type(c);
            if (c == '\n') break;
        }
        if (line.empty()) return traits_type::eof();
        const std::ptrdiff_t at = gptr() - eback();
        kept_ += line;
        setg(kept_.data(), kept_.data() + at, kept_.data() + kept_.size());
        return traits_type::to_int_type(*gptr());
    }
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode which) override {
        const off_type base = dir == std::ios_base::beg ? 0 : dir == std::ios_base::cur ? gptr() - eback() : egptr() - eback();
        return seekpos(pos_type(base + offset), which);
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
        const off_type at = off_type(position);
        if (!(which & std::ios_base::in) || at < 0 || at > egptr() - eback()) return pos_type(off_type(-1));
        setg(eback(), eback() + at, egptr());
        return position;
    }

private:
    std::streambuf* source_;
    std::string kept_;
};

std::string DefaultLibraryPath() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "libtalpo.so";
    return (self.parent_path() / "libtalpo.so").string();
}

// The library stays loaded until the process ends: its application object,
// which owns what LibExit leaves (the multi-select lookup, modeless windows),
// lives as long as the process, and unloading the code under it earlier
// would strand those objects.
class Library {
public:
    explicit Library(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    bool Loaded() const { return handle_ != nullptr; }
    void* Symbol(const std::string& name) const { return handle_ ? dlsym(handle_, name.c_str()) : nullptr; }

private:
    void* handle_;
};

bool IsWindowExport(const std::string& name) {
    for (const char* known : WindowExports)
        if (name == known) return true;
    return false;
}

// The failing line of a scenario, "stopped at line N (LINE): PROBLEM", the
// host's or a window's: repeated as the run's last line, under whatever the
// windows printed while they closed.
std::string playStopped;

// Calls one window export; true when it reported no error. A scenario that
// stopped at a failing line in the window fails the export with that line,
// which the window already showed.
bool OpenWindow(const Library& library, const std::string& name, bool modal) {
    if (!IsWindowExport(name)) {
        std::cerr << "talpo_host: " << name << " is not a window export (exports lists them)\n";
        return false;
    }
    auto open = reinterpret_cast<TalpoWindowExport>(library.Symbol(name));
    if (!open) {
        std::cerr << "talpo_host: the library has no export " << name << "\n";
        return false;
    }
    std::cout << "[host] " << name << (modal ? " (modal)" : " (modeless)") << "\n";
    if (const char* error = open(nullptr, modal ? 1 : 0)) {
        if (std::cin.bad()) {
            playStopped = error;
        } else {
            std::cout.flush();
            std::cerr << "talpo_host: " << name << " failed: " << error << "\n";
        }
        return false;
    }
    std::cout << "[host] " << name << " returned\n";
    return true;
}

// The number of the line of standard input read last, counted from its start
// (the library's windows read lines of the same input); 0 when it cannot be told.
int InputLineNumber() {
    std::cin.clear();
    const std::streampos at = std::cin.tellg();
    if (at < 0 || !std::cin.seekg(0)) return 0;
    int lines = 0;
    char c = '\n';
    for (std::streamoff i = 0; i < at && std::cin.get(c); ++i)
        if (c == '\n') ++lines;
    if (c != '\n') ++lines; // the last line, without its line break
    std::cin.clear();
    std::cin.seekg(at);
    return lines;
}

// A line of a scenario that failed: the play stops there.
void StopPlay(const std::string& line, const std::string& problem) {
    const int number = InputLineNumber();
    playStopped = "stopped at line " + (number > 0 ? std::to_string(number) : std::string("?")) + " (" + line + "): " + problem;
    std::cout.flush();
    std::cerr << "talpo_host: " << playStopped << "\n";
}

// The host's own prompt between windows; false when a call failed. A
// scenario (input that is not a terminal) stops at its first failing line,
// the host's or a window's.
bool RunCommands(const Library& library) {
    const bool played = isatty(STDIN_FILENO) == 0;
    bool allOk = true;
    std::string line;
    for (;;) {
        // From a terminal the prompt comes first; from a file each command
        // is shown after it, with the comments above it.
        if (!played) std::cout << "talpo> " << std::flush;
        if (!std::getline(std::cin, line)) {
            // A window that met a failing line leaves the input unreadable.
            if (std::cin.bad()) {
                std::cout << "(the play stopped at a failing line)\n";
                return false;
            }
            std::cout << "(end of input)\n";
            break;
        }
        std::istringstream words(line);
        std::string command, name, flag;
        words >> command >> name >> flag;
        if (command.empty()) continue;
        if (command[0] == '#') {
            if (played) std::cout << line << "\n";
            continue;
        }
        if (played) std::cout << "talpo> " << line << "\n";
        if (command == "quit" || command == "exit") break;
        if (command == "help") std::cout << Usage();
        else if (command == "exports")
            for (const char* known : WindowExports) std::cout << "  " << known << "\n";
        else if (command == "open" && !name.empty()) {
            const bool opened = OpenWindow(library, name, flag != "modeless");
            allOk = opened && allOk;
            if (!opened && std::cin.bad()) {
                std::cout << "(the play stopped at a failing line)\n";
                return false;
            }
            if (!opened && played) {
                StopPlay(line, "the window did not open");
                return false;
            }
        } else if (played) {
            StopPlay(line, "not a command of the host prompt (open EXPORT [modeless] | exports | help | quit)");
            return false;
        } else {
            std::cout << "! open EXPORT [modeless] | exports | help | quit\n";
        }
    }
    return allOk;
}

// After the library is done: a session the server ended under the windows
// (a restart, a dropped network) fails the run, whatever the windows showed.
int SessionStatus(PGconn* conn, int status) {
    // Reads what the server sent unasked (its notice that it ended the
    // session), without a round trip.
    PQconsumeInput(conn);
    if (PQstatus(conn) != CONNECTION_BAD) return status;
    std::cerr << "talpo_host: the database session was lost during the run\n";
    return ExitSessionLost;
}

// The run, once the arguments are read: the session, the library, the commands.
int Run(const Options& options) {
    std::string password;
    std::string filePassword;
    try {
        if (!options.passwordFile.empty()) filePassword = ReadFirstLine(options.passwordFile);
    } catch (const std::exception& e) {
        std::cerr << "talpo_host: " << e.what() << "\n";
        return ExitUsage;
    }

    Connection conn = Connect(options, filePassword);
    if (!conn || PQstatus(conn.get()) != CONNECTION_OK) {
        std::cerr << "talpo_host: cannot connect to " << options.dbname << ": "
                  << (conn ? PQerrorMessage(conn.get()) : "out of memory\n");
        return ExitSetup;
    }
    std::cout << "[host] connected to " << PQdb(conn.get()) << " as " << PQuser(conn.get()) << "\n";
    bool companyExists = false;
    if (!CompanyExists(conn.get(), options.company, companyExists)) return ExitSetup;
    if (!companyExists) {
        std::cout.flush();
        std::cerr << "talpo_host: there is no company " << options.company << " in " << PQdb(conn.get()) << "\n";
        return ExitNoCompany;
    }

    if (!filePassword.empty()) password = filePassword;
    else if (const char* env = std::getenv("TALPO_PASSWORD"); env && *env) password = env;
    else if (const char* used = PQpass(conn.get()); used && *used) password = used;
    else if (auto typed = PromptPassword()) password = *typed;

    if (!WriteSessionRows(conn.get(), options, password)) return ExitSetup;
    std::fill(password.begin(), password.end(), '\0');
    std::fill(filePassword.begin(), filePassword.end(), '\0');

    // The library shows its windows on this terminal.
    setenv("TALPO_UI", "console", 1);
    const std::string libraryPath = options.library.empty() ? DefaultLibraryPath() : options.library;
    Library library(libraryPath);
    if (!library.Loaded()) {
        std::cerr << "talpo_host: cannot load " << libraryPath << ": " << dlerror() << "\n";
        return ExitSetup;
    }
    auto dbSync = reinterpret_cast<TalpoDBSync>(library.Symbol("DBSync"));
    auto libExit = reinterpret_cast<TalpoLibExit>(library.Symbol("LibExit"));
    if (!dbSync || !libExit) {
        std::cerr << "talpo_host: " << libraryPath << " lacks DBSync or LibExit\n";
        return ExitSetup;
    }

    int status = ExitOk;
    if (const char* error = dbSync(nullptr, conn.get())) {
        std::cerr << "talpo_host: DBSync failed: " << error << "\n";
        status = ExitFailed;
    } else {
        std::cout << "[host] DBSync done\n";
        if (!options.exportName.empty() && !OpenWindow(library, options.exportName, options.modal))
            status = ExitFailed;
        if (!RunCommands(library)) status = ExitFailed;
    }

    if (const char* error = libExit(nullptr, nullptr)) {
        std::cout.flush();
        std::cerr << "talpo_host: LibExit failed: " << error << "\n";
        status = ExitFailed;
    } else {
        std::cout << "[host] LibExit done\n";
    }
    return SessionStatus(conn.get(), status);
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> parsed = ParseOptions(argc, argv);
    if (!parsed) {
        std::cerr << Usage();
        return ExitUsage;
    }
    const Options& options = *parsed;

    if (!options.scenario.empty() && !std::freopen(options.scenario.c_str(), "r", stdin)) {
        std::cerr << "talpo_host: cannot read the scenario " << options.scenario << "\n";
        return ExitUsage;
    }
    // Each line goes out whole as it is written, so that what the stand-ins
    // print (their own processes, on the same terminal or file) falls in place.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    KeptInput keptInput(std::cin.rdbuf());
    const bool playing = isatty(STDIN_FILENO) == 0;
    if (playing) std::cin.rdbuf(&keptInput);
    const int status = Run(options);
    std::cout.flush();
    // The failing line of a scenario comes last, where it is seen.
    if (!playStopped.empty()) std::cerr << "talpo_host: " << playStopped << "\n";
    if (playing) std::cin.rdbuf(keptInput.Source());
    return status;
}
