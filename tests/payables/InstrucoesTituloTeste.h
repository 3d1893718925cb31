#pragma once
// What the instruction-window tests share: the payable-titles list, title 60
// opened in it for edit with its payment instructions loaded, as the title's
// detail holds it, and the instruction window bound to them.

#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/instruction/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "platform/data/Query.h"
#include "tests/payables/TitulosPagarTeste.h"

#include <gtest/gtest.h>

#include <string>

class InstrucoesTituloTeste : public TitulosPagarTeste {
protected:
    using TitulosPagarTeste::TitulosPagarTeste;

    TF_Titulo_Pagar_Detalhe& Detalhe() { return *F_Titulo_Pagar_Detalhe; }
    platform::TQuery& Modalidades() { return *Detalhe().Q_Titulo_Modalidade; }
    TF_Titulo_Pagar_Detalhe_Modalidade& Janela() { return *F_Titulo_Pagar_Detalhe_Modalidade; }

    // Title 60 of `valor` from `fornecedor`, issued yesterday and due in five
    // days, opened in the list and put into edit with its instructions open.
    // `favorecido` and `observacao` are SQL values.
    void AbreTitulo(int fornecedor = 5203, const std::string& valor = "1000", const std::string& favorecido = "NULL",
                    const std::string& observacao = "NULL") {
        InsereTitulo(fornecedor, valor, favorecido, observacao);
        AbreLista(*F_Titulo_Pagar, 60, nullptr, nullptr, nullptr);
        Titulos().Edit();
        Detalhe().ReabreModalidades();
    }
    // Title 60 stored, and the list opened on it.
    void InsereTitulo(int fornecedor = 5203, const std::string& valor = "1000", const std::string& favorecido = "NULL",
                      const std::string& observacao = "NULL") {
        testDb.Exec("INSERT INTO talpo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                    "codigo_fornecedor, numero_titulo, data_emissao, data_vencimento_original, data_vencimento, "
                    "codigo_indice, origem, valor, sequencial_especie_titulo, usuario_criacao, codigo_favorecido, "
                    "observacao_pagfor) VALUES (60, 1, 1, " + std::to_string(fornecedor) +
                    ", 'NF-60', current_date - 1, current_date + 5, current_date + 5, 1, 'D', " + valor +
                    ", 1, upper(session_user), " + favorecido + ", " + observacao + ")");
    }

    // The window bound to the title's instructions as its own dataset, not shown.
    void LigaJanela() {
        Janela().Liga(&Modalidades(), &Titulos());
        Janela().MainTable = &Modalidades();
    }
    // Drops an instruction row still being typed.
    void CancelaEdicao() {
        if (Modalidades().State() != platform::TDataSetState::dsBrowse) Modalidades().Cancel();
    }
};
