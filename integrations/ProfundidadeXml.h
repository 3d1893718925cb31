#pragma once
// How deep an outside XML answer nests. The answers of the services nest a
// few levels; one nested far deeper is no answer, and is refused before any
// reader walks it.

#include <pugixml.hpp>

namespace integrations {

constexpr int kProfundidadeMaximaXml = 64;

// How deep the elements under `raiz` nest, walked without recursion.
int ProfundidadeXml(const pugi::xml_node& raiz);

} // namespace integrations
