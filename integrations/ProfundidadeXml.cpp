#include "integrations/ProfundidadeXml.h"

#include <algorithm>

namespace integrations {

int ProfundidadeXml(const pugi::xml_node& raiz) {
    int profundidade = 0, maior = 0;
    pugi::xml_node no = raiz.first_child();
    while (no && no != raiz) {
        if (no.first_child()) {
            no = no.first_child();
            maior = std::max(maior, ++profundidade);
            continue;
        }
        while (no != raiz && !no.next_sibling()) {
            no = no.parent();
            --profundidade;
        }
        if (no != raiz)
            no = no.next_sibling();
    }
    return maior;
}

} // namespace integrations
