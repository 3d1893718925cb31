// PIX keys on the four pages that pay by PIX (Itaú, Bradesco "CNAB 240",
// Sofisa, Banrisul): the key's kind sets its longest length and the
// characters it takes; leaving the key checks it and stores it in upper case;
// on Banrisul a key replaces the payee's bank data.

#include "payables/instruction/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "payables/instruction/ModalidadeCampos.h"

#include "framework/FormRotinas.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <string>

using namespace platform;
using namespace modalidade;
using framework::EmEdicao;

namespace {

// A page's kind-of-key group and key memo. Only the Itaú page forgets the key
// when its kind changes.
struct PaginaPix {
    const char* grupo;
    const char* memo;
    bool limpaAoMudar;
};

const PaginaPix PaginasPix[] = {
    {"cxTipoChave", "memoChave", true},
    {"cxDBRG_tipo_chave_pix", "DBM_chave_pix", false},
    {"ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix", false},
    {"ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix", false},
};

const PaginaPix& Bradesco = PaginasPix[1];

constexpr const char* TiposChave = "01=Telefone;02=E-mail;03=CPF/CNPJ;04=Chave Aleatória";
constexpr const char* TipoContaPix = "01=Conta Corrente;02=Conta Pagamento;03=Conta Poupança";

// The Banrisul payee account that a key replaces: the credit page's only
// bank, branch and account edits.
constexpr const char* ContaBanrisul[] = {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor",
                                         "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
                                         "edtBanrisulDigitoContaCorrenteFornecedor"};

const PaginaPix* Pagina(const std::string& nome) {
    for (const PaginaPix& p : PaginasPix)
        if (nome == p.grupo || nome == p.memo) return &p;
    return nullptr;
}

int TamanhoChave(const std::string& tipo) {
    if (tipo == "02") return 77;
    if (tipo == "01" || tipo == "03") return 14;
    return 40;
}

bool Digito(char c) { return c >= '0' && c <= '9'; }

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::CriaCamposPix() {
    auto& janela = *this;
    GaranteGrupo(janela, "rgTipoConta", "tbPIX", "TIPO_CONTA", "Tipo Conta", TipoContaPix);
    GaranteGrupo(janela, "ckb_Sofisa_tipo_chave_pix", "tabSofisaPIX", "TIPO_CHAVE", "Tipo Chave", TiposChave);
    GaranteMemo(janela, "edt_Sofisa_chave_pix", "tabSofisaPIX", "CHAVE_PIX");
    GaranteMemo(janela, "edt_sofisa_pix_qrcode", "tabSofisaPIX", "PIX_QRCODE");
    GaranteGrupo(janela, "cxDBRadioGroup34", "tabSofisaPIX", "TIPO_CONTA", "Tipo Conta", TipoContaPix);
    GaranteGrupo(janela, "ckb_sofisa_tipo_do_pagamento", "tabSofisaPIX", "FINALIDADE_DOC",
                 "Tipo do Serviço / Tipo do Pagamento",
                 "01= Crédito em Conta;02=Pagamento de Aluguel/Condomínio;03=Pagamento de Duplicata/Títulos;"
                 "04=Pagamento de Dividendos;05=Pagamento de Mensalidade Escolar;06=Pagamento de Salários;"
                 "07=Pagamento a Fornecedores;08=Operações de Câmbios/Fundos/Bolsa de Valores;"
                 "09=Repasse de Arrecadação/Pagamento de Tributos;10=Transferência Internacional em Real;"
                 "11=DOC para Poupança;12=DOC para Depósito Judicial;13=Outros;16=Pagamento de bolsa auxílio;"
                 "17=Remuneração à cooperado;18=Pagamento de honorários;"
                 "19=Pagamento de prebenda (Remuneração a padres e sacerdotes)");

    for (const PaginaPix& p : PaginasPix) {
        auto* memo = Controle<TDBMemo>(p.memo);
        memo->SetMaxLength(40);
        memo->OnExit = [this](TComponent* s) { ChavePixExit(s); };
        memo->OnKeyPress = [this](TComponent* s, char& k) { ChavePixKeyPress(s, k); };
        Controle<TDBRadioGroup>(p.grupo)->OnClick = [this](TComponent* s) { TipoChavePixChange(s); };
    }
    Controle<TDBRadioGroup>("ckb_Banrisul_tipo_chave_pix")->OnClick = [this](TComponent* s) {
        TipoChavePixChange(s);
        ckb_Banrisul_tipo_chave_pixClick(s);
    };
}

// ---- Leaving the key ---------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixExit(TComponent* Sender) {
    const PaginaPix* pagina = Sender ? Pagina(Sender->Name()) : nullptr;
    if (!pagina) pagina = &Bradesco;
    if (!MainTable || !MainTable->Active()) return;
    auto* memo = Controle<TDBMemo>(pagina->memo);
    if (EmEdicao(MainTable)) memo->UpdateRecord();
    const std::string tipo = Controle<TDBRadioGroup>(pagina->grupo)->Value();
    TField* campo = MainTable->FieldByName("CHAVE_PIX");
    const std::string chave = Trim(campo->AsString());
    if (tipo == "02" && !chave.empty() && chave.find('@') == std::string::npos) {
        Erro("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
        Foca(memo);
        Abort();
    }
    if (tipo == "03" && !chave.empty() && chave.size() != 14 && chave.size() != 11) {
        Erro("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.");
        Foca(memo);
        Abort();
    }
    const std::string maiuscula = UpperCase(campo->AsString());
    if (EmEdicao(MainTable) && campo->AsString() != maiuscula) campo->SetAsString(maiuscula);
}

// The check the save and "&Atualizar Fornecedor" run, on the Bradesco page's
// group and memo, whatever page is shown.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBM_chave_pixExit(TComponent*) { ChavePixExit(Controle(Bradesco.memo)); }

// ---- Typing the key ------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixKeyPress(TComponent* Sender, char& Key) {
    const PaginaPix* pagina = Pagina(Sender->Name());
    if (!pagina) return;
    const std::string tipo = Controle<TDBRadioGroup>(pagina->grupo)->Value();
    if (tipo != "01" && tipo != "03") return;
    if (!Digito(Key) && Key != 8) {
        Key = 0;
        return;
    }
    if (tipo != "01" || Key == 8) return;
    // A telephone key carries the country code: after its first digit it reads "+55" and that digit.
    auto* memo = Controle<TDBMemo>(pagina->memo);
    const std::string texto = memo->Text();
    if (texto.size() == 1 && Digito(texto[0])) memo->SetText("+55" + texto);
}

// ---- Changing the kind of key -------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoChavePixChange(TComponent* Sender) {
    const PaginaPix* pagina = Pagina(Sender->Name());
    auto* grupo = dynamic_cast<TDBRadioGroup*>(Sender);
    if (!pagina || !grupo) return;
    Controle<TDBMemo>(pagina->memo)->SetMaxLength(TamanhoChave(grupo->Value()));
    // Only the user's change forgets the key: showing a row moves the group too.
    if (pagina->limpaAoMudar && EscolhaDoUsuario(grupo) && EmEdicao(MainTable)) MainTable->FieldByName("CHAVE_PIX")->Clear();
}

// Banrisul: a key of the first four kinds is paid without the payee's bank data.
void TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Banrisul_tipo_chave_pixClick(TComponent*) {
    auto* grupo = Controle<TDBRadioGroup>("ckb_Banrisul_tipo_chave_pix");
    const std::string tipo = grupo->Value();
    const bool porChave = grupo->Enabled() && (tipo == "01" || tipo == "02" || tipo == "03" || tipo == "04");
    for (const char* conta : ContaBanrisul) u_talpo::HabilitaCampo(Controle(conta), !porChave);
    Controle("btnBanrisulBancoFornecedor")->SetEnabled(!porChave);
}
