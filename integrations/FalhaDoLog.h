#pragma once
// What an outside client reports when an exchange failed and its log row
// could not be written either: the log's failure must not hide the service's
// own, nor be dropped. The log's error follows that text, on a line of its
// own (unless the text already tells it).

#include <string>

namespace integrations {

inline std::string ComFalhaDoLog(const std::string& texto, const std::string& falhaLog) {
    if (falhaLog.empty() || texto.find(falhaLog) != std::string::npos) return texto;
    if (texto.empty()) return falhaLog;
    return texto + "\r\nFalha ao gravar o log de integração: " + falhaLog;
}

} // namespace integrations
