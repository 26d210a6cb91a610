/*
 * Carries out the commands that pages send to the shell. dispatch finds the handler by name; a
 * handler reads its arguments, checks the caller with allowed, and only then acts. Reading and
 * writing files for a page goes to run_blocking as a closure that returns a Result, and the reply
 * receives JSON text or an error, at once or from a later callback. queue_opened and opened_files
 * share the waiting paths: the first adds them, the second takes them. A self-test report that is
 * accepted ends the process instead of replying.
 */
#include "commands.h"

#include "app_page.h"
#include "assistant_endpoint.h"
#include "desktop.h"
#include "file_io.h"
#include "opened_files.h"
#include "page_hooks.h"
#include "user_paths.h"

#include <glib.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vt::shell {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

std::string json_string(std::string_view text) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return buffer.GetString();
}

std::string json_strings(const std::vector<std::string>& items) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartArray();
    for (const std::string& s : items) {
        writer.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
    }
    writer.EndArray();
    return buffer.GetString();
}

// A path without a slash is returned whole; one that ends in a slash gives an empty name.
std::string base_name(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The named JSON arguments of a call; a body that is not a JSON object is a bridge error.
class Arguments {
public:
    // On success doc_ is always an object, which find depends on: FindMember may not be called on
    // any other kind of value.
    static Result<Arguments> parse(const CommandBody& body) {
        Arguments args;
        if (body.raw) {
            return invalid("this command takes JSON arguments, not a byte body");
        }
        const std::string_view text = body.bytes;
        // An empty or blank body counts as {}, so a call that lacks a required argument is told
        // which one is missing rather than that its JSON is bad.
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
            args.doc_.SetObject();
            return args;
        }
        args.doc_.Parse(text.data(), text.size());
        if (args.doc_.HasParseError() || !args.doc_.IsObject()) {
            return invalid("the arguments must be a JSON object");
        }
        return args;
    }

    Result<std::string> string(const char* name) const {
        const rapidjson::Value* v = find(name);
        if (v == nullptr) {
            return invalid(std::string("missing argument ") + name);
        }
        if (!v->IsString()) {
            return invalid(std::string("argument ") + name + " must be a string");
        }
        return std::string(v->GetString(), v->GetStringLength());
    }

    Result<std::vector<std::string>> strings(const char* name) const {
        const rapidjson::Value* v = find(name);
        if (v == nullptr) {
            return invalid(std::string("missing argument ") + name);
        }
        if (!v->IsArray()) {
            return invalid(std::string("argument ") + name + " must be an array of strings");
        }
        std::vector<std::string> out;
        for (const auto& item : v->GetArray()) {
            // One item of another kind fails the whole list; nothing is skipped or converted. An
            // empty array is accepted.
            if (!item.IsString()) {
                return invalid(std::string("argument ") + name + " must be an array of strings");
            }
            out.emplace_back(item.GetString(), item.GetStringLength());
        }
        return out;
    }

    // The fallback covers only an absent argument. An explicit null is present and fails as not a
    // boolean, unlike in optional_string, where null means none.
    Result<bool> boolean(const char* name, std::optional<bool> fallback) const {
        const rapidjson::Value* v = find(name);
        if (v == nullptr && fallback) {
            return *fallback;
        }
        if (v == nullptr) {
            return invalid(std::string("missing argument ") + name);
        }
        if (!v->IsBool()) {
            return invalid(std::string("argument ") + name + " must be a boolean");
        }
        return v->GetBool();
    }

    // A non-negative integer up to `max`; fractions and negative numbers are refused.
    Result<std::uint64_t> unsigned_integer(const char* name, std::uint64_t max) const {
        const rapidjson::Value* v = find(name);
        if (v == nullptr) {
            return invalid(std::string("missing argument ") + name);
        }
        // The test is on how the number was parsed, so 5 passes while 5.0, which is read as a
        // double, is refused like -1 and 1.5.
        if (!v->IsUint64() || v->GetUint64() > max) {
            return invalid(std::string("argument ") + name + " must be an integer from 0 to " +
                           std::to_string(max));
        }
        return v->GetUint64();
    }

    // A string, or none when the argument is null or absent.
    Result<std::optional<std::string>> optional_string(const char* name) const {
        const rapidjson::Value* v = find(name);
        if (v == nullptr || v->IsNull()) {
            return std::optional<std::string>();
        }
        if (!v->IsString()) {
            return invalid(std::string("argument ") + name + " must be a string or null");
        }
        return std::optional<std::string>(std::string(v->GetString(), v->GetStringLength()));
    }

private:
    // The pointer leads into doc_, so it must not be kept longer than this object.
    const rapidjson::Value* find(const char* name) const {
        auto it = doc_.FindMember(name);
        return it == doc_.MemberEnd() ? nullptr : &it->value;
    }

    rapidjson::Document doc_;
};

Error not_allowed() {
    return invalid("not allowed");
}

Error no_mcp_server() {
    return invalid("no MCP server");
}

// Handlers call this before they touch the desktop, files or the assistant. Those with arguments
// parse them first, so a malformed call is answered with its argument error whoever sent it.
bool allowed(const CommandCall& call) {
    return caller_allowed(call.view_address, call.sender_origin);
}

std::string text_read_failure(const std::string& path, const TextRead& read) {
    return path + ": " + read.message;
}

} // namespace

std::string temporary_folder() {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset; otherwise joining it with "/" and a file name would point
    // into the root folder.
    return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

CommandRouter::CommandRouter(Desktop& desktop, OpenedFiles& opened,
                             std::optional<std::string> self_test)
    : desktop_(desktop), opened_(opened), self_test_(std::move(self_test)) {}

// Does nothing when scene_arguments finds no scene among the arguments, so the main window is not
// disturbed.
void CommandRouter::queue_opened(const std::vector<std::string>& arguments) {
    const std::vector<std::string> scenes = scene_arguments(arguments);
    if (scenes.empty()) {
        return;
    }
    // The paths are added before the script runs, so that an opened_files call which follows it
    // finds them waiting.
    opened_.append(scenes);
    desktop_.run_in_main_window(std::string(open_waiting_script));
}

// The name must match a table entry exactly. The reply moves into the handler, which from then on
// is responsible for answering. A new command needs an entry here, and its handler must make its
// own allowed check, because dispatch makes none for the table.
void CommandRouter::dispatch(const CommandCall& call, CommandReply reply) {
    using Handler = void (CommandRouter::*)(const CommandCall&, CommandReply);
    static constexpr std::pair<std::string_view, Handler> handlers[] = {
        {"opened_files", &CommandRouter::opened_files},
        {"open_file", &CommandRouter::open_file},
        {"save_file", &CommandRouter::save_file},
        {"mcp_write", &CommandRouter::mcp_write},
        {"mcp_read", &CommandRouter::mcp_read},
        {"open_page", &CommandRouter::open_page},
        {"print_page", &CommandRouter::print_page},
        {"status_bar", &CommandRouter::status_bar},
        {"self_test_report", &CommandRouter::self_test_report},
        {"mcp_settings", &CommandRouter::mcp_settings},
        {"mcp_configure", &CommandRouter::mcp_configure},
        {"mcp_reply", &CommandRouter::mcp_reply},
    };
    for (const auto& [name, handler] : handlers) {
        if (call.name == name) {
            return (this->*handler)(call, std::move(reply));
        }
    }
    // Commands whose services arrive with their own parts of the shell.
    for (std::string_view later :
         {"mcp_report", "update_check", "update_install", "turnstile_token"}) {
        if (call.name == later) {
            // The caller is checked here too, so a foreign page gets the same refusal as from a
            // working command.
            if (!allowed(call)) {
                return reply(not_allowed());
            }
            return reply(invalid(call.name + " is not available yet in this build"));
        }
    }
    reply(invalid("unknown command " + call.name));
}

void CommandRouter::opened_files(const CommandCall& call, CommandReply reply) {
    if (!allowed(call)) {
        return reply(not_allowed());
    }
    // The capture calls take() while the closure is being built, so the paths are claimed before
    // the work is handed over; only the reading of the files happens inside it.
    desktop_.run_blocking(
        [paths = opened_.take()]() -> Result<std::string> {
            rapidjson::StringBuffer buffer;
            Writer writer(buffer);
            writer.StartArray();
            for (const OpenedFile& f : read_opened_files(paths)) {
                writer.StartArray();
                // The page receives one array of three strings for each file, in the order name,
                // text, error, so changing this order changes the answer's format.
                for (const std::string* s : {&f.name, &f.text, &f.error}) {
                    writer.String(s->data(), static_cast<rapidjson::SizeType>(s->size()));
                }
                writer.EndArray();
            }
            writer.EndArray();
            return std::string(buffer.GetString());
        },
        reply);
}

// Works in two steps: the chooser calls back with a path, and that callback starts the read. The
// reply is captured by copy because both steps may need it after this method has returned. The
// answer is null when no file was chosen, otherwise an array of the file name and its text.
void CommandRouter::open_file(const CommandCall& call, CommandReply reply) {
    auto args = Arguments::parse(call.body);
    if (!args) {
        return reply(args.error());
    }
    auto extensions = args->strings("extensions");
    if (!extensions) {
        return reply(extensions.error());
    }
    if (!allowed(call)) {
        return reply(not_allowed());
    }
    desktop_.choose_file_to_open(
        call.window_label, *extensions, [this, reply](std::optional<std::string> chosen) {
            if (!chosen) {
                return reply(std::string("null"));
            }
            desktop_.run_blocking(
                [path = *chosen]() -> Result<std::string> {
                    // No size limit is passed for a file the user picks; mcp_read passes
                    // scene_size_limit.
                    TextRead read = read_text_file(path, std::nullopt);
                    if (read.outcome != TextRead::Outcome::Read) {
                        return invalid(text_read_failure(path, read));
                    }
                    std::string file_name = base_name(path);
                    // A file name on Linux can hold any bytes except NUL and the slash, but JSON
                    // text must be valid UTF-8. The name is replaced by a plain one instead of
                    // failing the read.
                    if (!g_utf8_validate(file_name.data(), static_cast<gssize>(file_name.size()),
                                         nullptr)) {
                        file_name = "scene";
                    }
                    return json_strings({file_name, read.text});
                },
                reply);
        });
}

// Answers true once the file is written, false when the user chose no place for it, and an error
// when the write fails. The bytes and the suggested name are checked before the dialog opens, so a
// bad call does not bother the user.
void CommandRouter::save_file(const CommandCall& call, CommandReply reply) {
    auto bytes = file_bytes(call.body);
    if (!bytes) {
        return reply(bytes.error());
    }
    auto suggested = read_header(call.headers, "x-file-name", true);
    if (!suggested) {
        return reply(suggested.error());
    }
    if (!allowed(call)) {
        return reply(not_allowed());
    }
    // Used only when the header is absent; one that is present but unreadable has already failed
    // above.
    const std::string suggestion = suggested->value_or("vortana");
    // Shared between the two closures, so the file's contents are not copied again each time a
    // callback is copied, and they live until the last closure is gone.
    auto data = std::make_shared<std::string>(std::move(*bytes));
    desktop_.choose_file_to_save(
        call.window_label, suggestion, [this, reply, data](std::optional<std::string> chosen) {
            if (!chosen) {
                return reply(std::string("false"));
            }
            desktop_.run_blocking(
                [path = *chosen, data]() -> Result<std::string> {
                    Status written = write_file_atomic(path, *data, FinalLink::Follow);
                    if (!written) {
                        return written.error();
                    }
                    return std::string("true");
                },
                reply);
        });
}

// The file comes as the raw body, so its options travel in headers. Path and title may hold any
// text and are percent-decoded; kind and open are taken as written. A JSON array of bytes, which
// save_file accepts, is refused here.
void CommandRouter::mcp_write(const CommandCall& call, CommandReply reply) {
    if (!call.body.raw) {
        return reply(invalid("expected the file's bytes"));
    }
    auto kind = read_header(call.headers, "x-kind", false);
    auto path = read_header(call.headers, "x-path", true);
    auto title = read_header(call.headers, "x-title", true);
    auto open = read_header(call.headers, "x-open", false);
    for (const auto* header : {&kind, &path, &title, &open}) {
        // This tests the outer Result, so an absent header passes. When several are unreadable,
        // the first in the order kind, path, title, open is reported.
        if (!*header) {
            return reply(header->error());
        }
    }
    if (!allowed(call)) {
        return reply(not_allowed());
    }
    // Optional views keep an absent header distinct from an empty one. They point into path and
    // title, which stay alive during the resolve_target call.
    std::optional<std::string_view> path_arg;
    std::optional<std::string_view> title_arg;
    if (path->has_value()) {
        path_arg = **path;
    }
    if (title->has_value()) {
        title_arg = **title;
    }
    auto target = resolve_target(kind->value_or(""), path_arg, title_arg, desktop_.user_folders());
    if (!target) {
        return reply(target.error());
    }
    // Exactly "1" asks for the file to be opened; "true" or an absent header does not.
    const bool open_after = open->value_or("") == "1";
    // The body belongs to the call, which is only borrowed, while the write may run after this
    // method returns, so the bytes are copied.
    auto data = std::make_shared<std::string>(call.body.bytes);
    desktop_.run_blocking(
        [target = *target, data]() -> Result<std::string> {
            Status written = write_confined(target, *data);
            if (!written) {
                return written.error();
            }
            return json_string(target.path);
        },
        [this, reply, open_after, path = target->path](Result<std::string> written) {
            // Opening is tried only after a successful write, and before the reply, because the
            // result is moved away below.
            if (written && open_after) {
                // GLib returns null when the path cannot be turned into a URI, for example when it
                // is not absolute. Otherwise the string is ours to free.
                gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
                if (uri != nullptr) {
                    // The file is written; a missing default program does not undo that.
                    (void)desktop_.open_externally(uri);
                    g_free(uri);
                }
            }
            reply(std::move(written));
        });
}

void CommandRouter::mcp_read(const CommandCall& call, CommandReply reply) {
    auto args = Arguments::parse(call.body);
    if (!args) {
        return reply(args.error());
    }
    auto path = args->string("path");
    if (!path) {
        return reply(path.error());
    }
    if (!allowed(call)) {
        return reply(not_allowed());
    }
    const std::string home = desktop_.user_folders().home;
    // Checked before normalize_user_path, which needs a home folder to work from.
    if (home.empty()) {
        return reply(invalid("there is no home folder"));
    }
    auto p = normalize_user_path(home, *path);
    if (!p) {
        return reply(p.error());
    }
    desktop_.run_blocking(
        [p = *p]() -> Result<std::string> {
            TextRead read = read_text_file(p, scene_size_limit);
            // Without a default case the compiler can warn about an outcome added later. Failed
            // leaves the switch and reports the reader's own message.
            switch (read.outcome) {
            case TextRead::Outcome::Read:
                return json_string(read.text);
            case TextRead::Outcome::Missing:
                return invalid("There is no file at " + p + ".");
            case TextRead::Outcome::TooLarge:
                return invalid("The file is too large for a scene.");
            case TextRead::Outcome::NotRegular:
                return invalid(p + " is not a regular file, so it cannot be read as a scene.");
            case TextRead::Outcome::Failed:
                break;
            }
            return invalid(text_read_failure(p, read));
        },
        reply);
}

// An app page opens in a window of the shell, a mailto or other web address goes to the desktop,
// and an address with any other scheme opens nothing and is answered with null.
void CommandRouter::open_page(const CommandCall& call, CommandReply reply) {
    auto args = Arguments::parse(call.body);
    if (!args) {
        return reply(args.error());
    }
    auto url = args->string("url");
    if (!url) {
        return reply(url.error());
    }
    if (!allowed(call)) {
        return reply(not_allowed());
    }
    auto parsed = parse_address(*url);
    if (!parsed) {
        return reply(parsed.error());
    }
    // This must come before the scheme test below: an https address at the content host is an app
    // page and would otherwise be sent outside the shell.
    if (is_app_page(*url)) {
        // fetch_add returns the value before the increment, so with the counter at 3 this window
        // is page-3 and the next is page-4, and calls made at the same time do not share a label.
        const std::string label = "page-" + std::to_string(page_windows_.fetch_add(1));
        Status opened = desktop_.open_page_window(label, *url);
        if (!opened) {
            return reply(opened.error());
        }
        return reply(std::string("null"));
    }
    if (parsed->scheme == "mailto" || parsed->scheme == "https" || parsed->scheme == "http") {
        Status opened = desktop_.open_externally(*url);
        if (!opened) {
            return reply(opened.error());
        }
    }
    return reply(std::string("null"));
}

void CommandRouter::print_page(const CommandCall& call, CommandReply reply) {
    if (!allowed(call)) {
        return reply(not_allowed());
    }
    Status printed = desktop_.print_window(call.window_label);
    if (!printed) {
        return reply(printed.error());
    }
    return reply(std::string("null"));
}

// Answers with an empty list for an allowed caller; the call's arguments are not read.
void CommandRouter::status_bar(const CommandCall& call, CommandReply reply) {
    if (!allowed(call)) {
        return reply(not_allowed());
    }
    reply(std::string("[]"));
}

void CommandRouter::self_test_report(const CommandCall& call, CommandReply reply) {
    auto args = Arguments::parse(call.body);
    if (!args) {
        return reply(args.error());
    }
    auto report = args->string("report");
    if (!report) {
        return reply(report.error());
    }
    if (!allowed(call)) {
        return reply(not_allowed());
    }
    // Outside a self-test run the report is dropped and the call still succeeds, so a page may
    // send it without knowing the mode.
    if (!self_test_) {
        return reply(std::string("null"));
    }
    std::fwrite(report->data(), 1, report->size(), stdout);
    std::fputc('\n', stdout);
    // Flushed before the process ends, so the report does not depend on how exit_process treats
    // buffered output.
    std::fflush(stdout);
    // Replaced, not followed: a link planted at this fixed name in a shared folder must not
    // redirect the write. A failure to write is not the self-test's result, so it is ignored.
    (void)write_file_atomic(temporary_folder() + "/" + std::string(self_test_report_name), *report,
                            FinalLink::Replace);
    // The exit status is 0 whatever the report says, so whoever started the run must read the
    // report for the result.
    desktop_.exit_process(0);
}

void CommandRouter::mcp_settings(const CommandCall& call, CommandReply reply) {
    if (!allowed(call)) {
        return reply(not_allowed());
    }
    // The router can run without an assistant endpoint; the three commands that use it then fail
    // with the same message.
    if (assistant_ == nullptr) {
        return reply(no_mcp_server());
    }
    reply(snapshot_json(assistant_->snapshot()));
}

void CommandRouter::mcp_configure(const CommandCall& call, CommandReply reply) {
    auto args = Arguments::parse(call.body);
    if (!args) {
        return reply(args.error());
    }
    auto enabled = args->boolean("enabled", std::nullopt);
    if (!enabled) {
        return reply(enabled.error());
    }
    // The upper bound is what lets the later cast to 16 bits keep the value unchanged.
    auto port = args->unsigned_integer("port", 65535);
    if (!port) {
        return reply(port.error());
    }
    if (!allowed(call)) {
        return reply(not_allowed());
    }
    // Port 80 passes the range check above and is refused here with a message in Greek; 70000 has
    // already failed above with the general one.
    if (*port < 1024) {
        return reply(invalid("Θύρα από 1024 έως 65535."));
    }
    if (assistant_ == nullptr) {
        return reply(no_mcp_server());
    }
    // Writing the file and reopening the socket block, so they run away from the main thread.
    desktop_.run_blocking(
        [endpoint = assistant_, on = *enabled,
         number = static_cast<std::uint16_t>(*port)]() -> Result<std::string> {
            auto changed = endpoint->configure(on, number);
            if (!changed) {
                return changed.error();
            }
            // The page gets the snapshot that configure returned, in the same form as from
            // mcp_settings, so it needs no second call.
            return snapshot_json(*changed);
        },
        reply);
}

void CommandRouter::mcp_reply(const CommandCall& call, CommandReply reply) {
    auto args = Arguments::parse(call.body);
    if (!args) {
        return reply(args.error());
    }
    // The id may use the full 64-bit range, so the bound refuses nothing that was parsed as an
    // unsigned integer.
    auto id = args->unsigned_integer("id", UINT64_MAX);
    if (!id) {
        return reply(id.error());
    }
    auto body = args->optional_string("body");
    if (!body) {
        return reply(body.error());
    }
    auto missing = args->boolean("missing", false);
    if (!missing) {
        return reply(missing.error());
    }
    if (!allowed(call)) {
        return reply(not_allowed());
    }
    if (assistant_ == nullptr) {
        return reply(no_mcp_server());
    }
    ReplyOutcome outcome;
    // `missing` wins even when a body is sent along. {"id":7,"missing":true} gives Missing,
    // {"id":7,"body":"{}"} gives Body, and {"id":7} or a null body gives NoBody. An empty string
    // is still a Body.
    if (*missing) {
        outcome.kind = ReplyOutcome::Kind::Missing;
    } else if (body->has_value()) {
        outcome.kind = ReplyOutcome::Kind::Body;
        outcome.body = std::move(**body);
    } else {
        outcome.kind = ReplyOutcome::Kind::NoBody;
    }
    // The endpoint returns nothing here, so the page gets null whether or not the request was
    // still waiting.
    assistant_->reply(*id, std::move(outcome));
    reply(std::string("null"));
}

} // namespace vt::shell
