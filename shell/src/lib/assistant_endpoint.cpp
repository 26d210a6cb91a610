/*
 * Turns a snapshot of the assistant endpoint into the JSON text that the mcp_settings and
 * mcp_configure commands answer with.
 */
#include "assistant_endpoint.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace vt::shell {

std::string snapshot_json(const McpSnapshot& snapshot) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("enabled");
    writer.Bool(snapshot.enabled);
    writer.Key("port");
    writer.Uint(snapshot.port);
    writer.Key("listening");
    // A recorded error overrides the flag, so the page is never told of a running listener and an
    // error together.
    writer.Bool(snapshot.listening && !snapshot.error);
    writer.Key("error");
    if (snapshot.error) {
        writer.String(snapshot.error->data(),
                      static_cast<rapidjson::SizeType>(snapshot.error->size()));
    } else {
        writer.Null();
    }
    writer.EndObject();
    return buffer.GetString();
}

} // namespace vt::shell
