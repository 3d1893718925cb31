// A boleto's bar code or typed line, cut into the instruction's columns by the
// bank registry's configuration (per kind of bar code and per layout), and the
// small list of the resulting fields that each boleto page shows and edits.

#include "payables/instruction/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/AoSair.h"
#include "framework/Componentes.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <memory>

using namespace platform;

namespace {

// The bar-code edit and layout choice of each bank's boleto page, and the
// label and edit of the page's field list.
struct PaginaBoleto {
    // The bank number, matched against the instruction's bank. Bank 237 has two rows, told apart
    // by the layout.
    int banco;
    int leiaute; // 0 any, 1 other than "CNAB 240", 2 "CNAB 240" (bank 237)
    const char* codigo;
    const char* escolha;
    const char* rotuloCampo;
    const char* valorCampo;
};

// PaginaBoletoAtual looks for layout 1 or 2 with bank 237 and for 0 with every other bank. A 237
// row marked 0, or another bank's row marked 1 or 2, would therefore never be found.
constexpr PaginaBoleto kPaginasBoleto[] = {
    {1, 0, "edtCodBarBB", "rgTipoLayoutBB", "DBText8", "dbeCampoBoletoBB"},
    {33, 0, "edtCodBarSantander", "rgTipoLayoutSantander", "DBText18", "dbeCampoBoletoSantander"},
    {41, 0, "edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout", "ettBanrisulCampoCodBarraTT", "edtBanrisulCampoCodBarraTT"},
    {237, 1, "ed_Codigo_Barra", "rg_Linha_Barra", "DBText17", "dbeCampoBoletoBrd"},
    {237, 2, "edtCodBarBradesco", "rgTipoLayoutBradesco", "DBText21", "DBEdit157"},
    {341, 0, "edtCodBarItau", "rgTipoLayoutItau", "DBText15", "dbeCampoBoletoItau"},
    {356, 0, "edtCodBarReal", "rgTipoLayoutReal", "DBText9", "dbeCampoBoletoReal"},
    {399, 0, "edtCodBarHSBC", "rgTipoLayoutHSBC", "DBText5", "dbeCampoBoletoHSBC"},
    {409, 0, "edtCodBarUnb", "rgTipoLayoutUnb", "DBText11", "dbeCampoBoletoUnb"},
    {422, 0, "edtSafraCodBarraTT", "rgpSafraTipoLayout", "ettSafralCampoCodBarraTT", "edtSafraCampoCodBarraTT"},
    {637, 0, "edtSofisaCodBarraTT", "rgpSofisaTipoLayout", "ettSofisaCampoCodBarraTT", "edtSofisaCampoCodBarraTT"},
    {745, 0, "edtCodBarCtb", "rgTipoLayoutCtb", "DBText13", "dbeCampoBoletouCtb"},
    {756, 0, "EdtCodBarraSicoob", "RdGTipoLayoutSicoob", "DBText24", "DBEdit184"},
};

// Other field types are handled as text through AsString.
bool FloatingPoint(const TField* campo) {
    return campo->DataType() == TFieldType::ftFloat || campo->DataType() == TFieldType::ftCurrency;
}

// A number as the field list writes it: no thousands separator, at most two decimals.
std::string Numero(const TField* campo) {
    // A null column is listed as 0, not as a blank.
    return FormatFloat("0.##", campo->IsNull() ? Decimal(0) : campo->AsDecimal());
}

} // namespace

// The page of the instruction's bank (for bank 237 the one of its layout);
// nothing for a bank without boleto page or a page this window lacks.
std::pair<TEdit*, TRadioGroup*> TF_Titulo_Pagar_Detalhe_Modalidade::PaginaBoletoAtual() const {
    const int banco = Banco();
    // With bank 237, exactly "CNAB 240" gives 2; any other text, an empty one included, gives 1.
    const int leiaute = banco != 237 ? 0 : (leiaute_pagfor == "CNAB 240" ? 2 : 1);
    for (const PaginaBoleto& p : kPaginasBoleto) {
        if (p.banco != banco || p.leiaute != leiaute) continue;
        auto* codigo = dynamic_cast<TEdit*>(FindComponent(p.codigo));
        auto* escolha = dynamic_cast<TRadioGroup*>(FindComponent(p.escolha));
        // Both controls must exist with the expected types, so the pair is either complete or
        // wholly null. That lets callers test just one half of it.
        if (codigo && escolha) return {codigo, escolha};
    }
    return {nullptr, nullptr};
}

// Run this once the bar-code edits exist: a page whose edit is missing gets no list controls. All
// pages bind to the same DS_Grid, so they show one shared list.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaListaBoleto() {
    Q_Grid->SetCachedUpdates(true);
    Q_Grid->SetUpdateObject(Upd_Grid);
    // The list never takes new rows; moving off a row writes its value back.
    Q_Grid->BeforeInsert = [](TDataSet*) { Abort(); };
    // Before the scroll the row being left is still current, so this is the call that saves its
    // value.
    Q_Grid->BeforeScroll = [this](TDataSet*) { SetaValorCampoBoleto(false); };
    Q_Grid->AfterScroll = [this](TDataSet*) { SetaValorCampoBoleto(false); };
    for (const PaginaBoleto& p : kPaginasBoleto) {
        auto* codigo = dynamic_cast<TEdit*>(FindComponent(p.codigo));
        // A page that already has its value edit is skipped, so a second run creates no duplicate
        // controls.
        if (!codigo || FindComponent(p.valorCampo)) continue;
        auto* pagina = codigo->Parent();
        framework::Campo<TDBText>(this, pagina, p.rotuloCampo, DS_Grid, "DESCRICAO_CAMPO");
        auto* valor = framework::Campo<TDBEdit>(this, pagina, p.valorCampo, DS_Grid, "VALOR_CAMPO");
        // Covers leaving the edit without moving to another row, when no scroll handler would run.
        valor->OnExit = [this](TComponent*) { SetaValorCampoBoleto(false); };
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto() {
    const auto [edit, escolha] = PaginaBoletoAtual();
    if (!edit) return;
    const std::string codigo = edit->Text();
    // With nothing to decode, the columns and the list stay as they are.
    if (codigo.empty() || codigo == "!") return;

    // The window function repeats the furthest end position on every row, so the first row is
    // enough to read it: a piece at position 20 with size 25 ends at 20 + 25 - 1 = 44. The order
    // by Ordem matters, because pieces of one column are joined in that order.
    auto configuracao = framework::NovaConsulta(
        this, "Select /*PRG #6018 */ C.* , MAX(C.posicao + C.tamanho - 1) over() posicao_maxima "
              "from talpo_fin.V_Config_Boleto C where C.Id_Tipo_CodBar = :ID_TIPO_CODBAR and C.Tipo = :TIPO "
              "order by C.Ordem");
    configuracao->ParamByName("ID_TIPO_CODBAR")->SetValue(MainTable->FieldByName("ID_TIPO_CODBAR")->AsVariant());
    // The position of the chosen radio item is the Tipo key, here and in AtualizaListaBoleto.
    // Reordering the items would pick other configuration rows.
    configuracao->ParamByName("TIPO")->SetAsInteger(escolha->ItemIndex());
    configuracao->Open();
    // The list is rebuilt whatever happens, also after a refusal or an error.
    try {
        DecodificaCodigo(*configuracao, codigo);
    } catch (...) {
        AtualizaListaBoleto();
        throw;
    }
    AtualizaListaBoleto();
}

// Cuts the code by the configuration's rows into the instruction's columns.
void TF_Titulo_Pagar_Detalhe_Modalidade::DecodificaCodigo(TQuery& configuracao, const std::string& codigo) {
    // Without configuration for this kind and layout the columns keep their values.
    if (configuracao.IsEmpty()) return;

    const long maxima = static_cast<long>(configuracao.FieldByName("posicao_maxima")->AsInteger());
    // Checked before the row enters edit mode or a column is cleared, so a refused code changes
    // nothing. With a furthest position of 44, a code of 43 characters is refused.
    if (static_cast<long>(Utf8Length(codigo)) < maxima) {
        Application->MessageBox(
            "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse banco!\r"
            "Existem campos parametrizados que vão até a posição " + std::to_string(maxima) +
                " e o código de barras informado possui apenas " + std::to_string(Utf8Length(codigo)) + " posições.",
            Caption(), MB_OK | MB_ICONERROR);
        Abort();
    }
    if (MainTable->State() == TDataSetState::dsBrowse) MainTable->Edit();
    // Clearing needs its own pass. The next loop takes an empty column as awaiting its first piece
    // and a filled one as awaiting a continuation, so values left from an earlier code would be
    // extended instead of replaced.
    for (configuracao.First(); !configuracao.Eof(); configuracao.Next())
        MainTable->FieldByName(Trim(configuracao.FieldByName("NOME_CAMPO")->AsString()))->Clear();
    for (configuracao.First(); !configuracao.Eof(); configuracao.Next()) {
        TField* coluna = MainTable->FieldByName(Trim(configuracao.FieldByName("NOME_CAMPO")->AsString()));
        const size_t posicao = static_cast<size_t>(configuracao.FieldByName("POSICAO")->AsInteger());
        const size_t tamanho = static_cast<size_t>(configuracao.FieldByName("TAMANHO")->AsInteger());
        // Positions count from 1: position 6 with size 4 takes characters 6 to 9, as substr(5, 4).
        // Position 0 yields an empty piece.
        const std::string pedaco = posicao == 0 ? std::string() : codigo.substr(posicao - 1, tamanho);
        if (coluna->IsNull() || coluna->AsString().empty()) {
            // The code carries the amount in cents without a separator, so "0000012345" becomes
            // 123.45.
            if (UpperCase(coluna->FieldName()) == "VALOR_DOCUMENTO")
                coluna->SetAsDecimal(Decimal::Parse(pedaco).Divide(Decimal(100), 2));
            else
                coluna->SetAsString(pedaco);
        } else if (FloatingPoint(coluna)) {
            // Joins digits, it does not add: a column holding 12 followed by the piece "34"
            // becomes 1234. Numero keeps thousands separators out of the joined text.
            coluna->SetAsString(Numero(coluna) + pedaco);
        } else {
            // Text columns keep leading zeros: "001" followed by "9" gives "0019".
            coluna->SetAsString(coluna->AsString() + pedaco);
        }
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaListaBoleto() {
    const auto [edit, escolha] = PaginaBoletoAtual();
    if (!escolha || !MainTable || !MainTable->Active() || MainTable->FieldByName("ID_TIPO_CODBAR")->IsNull()) return;
    // Distinct lists a column once even when it is cut from several pieces under the same
    // description.
    auto configuracao = framework::NovaConsulta(
        this, "select distinct /*PRG #6018 */ descricao, nome_campo from talpo_fin.V_Config_Boleto "
              "where coalesce(Id_Tipo_CodBar, 0) = :ID_TIPO_CODBAR and Tipo = :TIPO");
    configuracao->ParamByName("ID_TIPO_CODBAR")->SetAsFloat(MainTable->FieldByName("ID_TIPO_CODBAR")->AsFloat());
    configuracao->ParamByName("TIPO")->SetAsInteger(escolha->ItemIndex());
    configuracao->Open();
    Q_Grid->Close();
    // The old list is already closed here, so a kind without configuration shows no fields and
    // SetaValorCampoBoleto has nothing to write.
    if (configuracao->IsEmpty()) return;

    // One row per field from the window's one-row template; the values travel
    // as bound parameters, never inside the statement.
    std::string sql;
    // The values are collected first because the parameters can be filled only after the complete
    // statement is set.
    struct Linha {
        std::string descricao, valor, nome;
    };
    std::vector<Linha> linhas;
    for (configuracao->First(); !configuracao->Eof(); configuracao->Next()) {
        const std::string nome = Trim(configuracao->FieldByName("NOME_CAMPO")->AsString());
        // FindField lets a configured name that is no column of the instruction be listed with a
        // blank value.
        const TField* coluna = MainTable->FindField(nome);
        std::string valor = !coluna ? std::string() : FloatingPoint(coluna) ? Numero(coluna) : coluna->AsString();
        if (valor.empty()) valor = " ";
        const std::string i = std::to_string(linhas.size());
        std::string linha = SQL_Boleto;
        // Each pass fills the first CAST(NULL still left, so the template must hold three of them
        // in this order: description, value, column name. The 9 is the length of that text. For
        // the first row they become CAST(:DESCRICAO_CAMPO0, CAST(:VALOR_CAMPO0 and
        // CAST(:NOME_CAMPO0; the row number keeps parameter names unique across the union.
        for (const char* parametro : {"DESCRICAO_CAMPO", "VALOR_CAMPO", "NOME_CAMPO"}) {
            const size_t at = linha.find("CAST(NULL");
            linha.replace(at, 9, std::string("CAST(:") + parametro + i);
        }
        sql += (sql.empty() ? "" : "\nUNION ALL\n") + linha;
        linhas.push_back({configuracao->FieldByName("DESCRICAO")->AsString(), valor, nome});
    }
    Q_Grid->SQL().SetText(sql);
    for (size_t i = 0; i < linhas.size(); ++i) {
        const std::string n = std::to_string(i);
        Q_Grid->ParamByName("DESCRICAO_CAMPO" + n)->SetAsString(linhas[i].descricao);
        Q_Grid->ParamByName("VALOR_CAMPO" + n)->SetAsString(linhas[i].valor);
        Q_Grid->ParamByName("NOME_CAMPO" + n)->SetAsString(linhas[i].nome);
    }
    Q_Grid->Open();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos) {
    // Writes only while the instruction is being edited or inserted, so scrolling the list never
    // starts an edit by itself.
    if (!MainTable || (MainTable->State() != TDataSetState::dsEdit && MainTable->State() != TDataSetState::dsInsert))
        return;
    if (!Q_Grid->Active() || Q_Grid->IsEmpty()) return;
    auto escreve = [this] {
        const std::string nome = Q_Grid->FieldByName("NOME_CAMPO")->AsString();
        if (!Trim(nome).empty())
            MainTable->FieldByName(Trim(nome))->SetAsString(Q_Grid->FieldByName("VALOR_CAMPO")->AsString());
    };
    if (!todosCampos) return escreve();
    // Walking the rows would run the scroll handlers that call back here.
    const auto antes = Q_Grid->BeforeScroll;
    const auto depois = Q_Grid->AfterScroll;
    Q_Grid->BeforeScroll = nullptr;
    Q_Grid->AfterScroll = nullptr;
    // Puts the handlers back on leaving the method, also when a write raises.
    framework::AoSair restaura([&] {
        Q_Grid->BeforeScroll = antes;
        Q_Grid->AfterScroll = depois;
    });
    // Posts a value still being edited, so the walk reads it from the row.
    if (Q_Grid->State() == TDataSetState::dsEdit) Q_Grid->Post();
    // The walk leaves the list on its last row.
    for (Q_Grid->First(); !Q_Grid->Eof(); Q_Grid->Next()) escreve();
}
