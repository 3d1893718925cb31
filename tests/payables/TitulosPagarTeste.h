#pragma once
// What the payable-title tests share: the database copy and the scripted
// driver, the user allowed some title kinds, the payable-titles list created
// with its companies open, and reopening the list on one title.

#include "payables/TF_Titulo_Pagar.h"

#include "framework/TF_PesquisaGlobal.h"
#include "platform/data/Query.h"
#include "tests/support/DatabaseUiTest.h"

#include <string>

// Reopens `lista` on title `chave` (0: every title) whatever its company and
// user. `aberto`, `liquidado` and `vencido` ("S": shown) filter by the
// title's situation; a null one is left unset.
inline void AbreLista(TF_Titulo_Pagar& lista, double chave, const char* aberto = "S", const char* liquidado = "S",
                      const char* vencido = "S") {
    platform::TQuery& t = *lista.Q_TituloPagar;
    t.Close();
    t.SQL().SetText(lista.sql_titulo_pagar);
    t.ParamByName("CHAVE")->SetAsFloat(chave);
    t.ParamByName("EMPRESA")->SetAsFloat(0);
    t.ParamByName("USUARIO")->SetAsString("X");
    if (aberto) t.ParamByName("ABERTO")->SetAsString(aberto);
    if (liquidado) t.ParamByName("LIQUIDADO")->SetAsString(liquidado);
    if (vencido) t.ParamByName("VENCIDO")->SetAsString(vencido);
    t.Open();
}

class TitulosPagarTeste : public testsupport::DatabaseUiTest {
protected:
    // `especies`: the title kinds the user may issue, a SQL list such as "1, 2".
    // `comPesquisa`: whether the global search dialog is created for the lookups.
    explicit TitulosPagarTeste(std::string especies = "1", bool comPesquisa = true)
        : especies_(std::move(especies)), comPesquisa_(comPesquisa) {}

    void SetUp() override {
        using namespace platform;
        testDb.Exec("INSERT INTO talpo_fin.especie_titulo_usuario (usuario, sequencial_especie_titulo) "
                    "SELECT upper(session_user), unnest(ARRAY[" + especies_ + "])");
        DatabaseUiTest::SetUp();
        if (comPesquisa_) Application->CreateForm(Application, &F_PesquisaGlobal);
        Application->CreateForm(Application, &F_Titulo_Pagar);
        F_Titulo_Pagar->Q_Empresa->Open();
    }
    void TearDown() override {
        DatabaseUiTest::TearDown();
        F_Titulo_Pagar = nullptr;
        F_PesquisaGlobal = nullptr;
    }

    platform::TQuery& Titulos() { return *F_Titulo_Pagar->Q_TituloPagar; }

private:
    std::string especies_;
    bool comPesquisa_;
};
