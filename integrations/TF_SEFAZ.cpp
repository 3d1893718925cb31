/*
 * Looks up a taxpayer's registration by CNPJ and state and turns the answer into a result code
 * plus the data in XMLCadastro. ConsultaCNPJ does the lookup and can run on a window that was
 * never shown; the dialog path wraps it, then checks the CEP with the postal window and reveals
 * the lower panel for confirmation. XMLCadastro and _Resultado are shared by these steps and
 * overwritten by each lookup. Confirming may replace the address in XMLCadastro with the one held
 * in the postal window's Dados, so that window must live as long as the dialog.
 */
#include "integrations/TF_SEFAZ.h"

#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "helpers/Rotinas.h"

using namespace platform;

namespace {

// The entries of the state list, added in this order by FormCreate; the chosen text is passed on
// as the UF of the lookup.
constexpr const char* kEstados[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                    "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// "12345678" becomes "12345-678".
std::string CEPFormatado(const std::string& cep) {
    // Expects digits without a hyphen, so it must be applied once per value. Five characters or
    // fewer come back unchanged, and an empty CEP therefore stays empty, which btnProsseguirClick
    // relies on to skip the postal check.
    return cep.size() > 5 ? cep.substr(0, 5) + "-" + cep.substr(5) : cep;
}

// Owner and parent are separate on purpose: the form owns the controls, also those that are placed
// inside pnlInferior.
template <typename T>
T* Cria(TComponent* owner, TWinControl* parent, const std::string& name) {
    T* control = CreateComponent<T>(owner, name);
    control->SetParent(parent);
    return control;
}

} // namespace

TF_SEFAZ::TF_SEFAZ(TComponent* owner) : TForm(owner) {}

// The postal window belongs to Application, so it would outlive this form if it were not freed
// here.
TF_SEFAZ::~TF_SEFAZ() { FreeAndNil(_F_CEP); }

// The postal-code window may go first when the application frees its windows.
void TF_SEFAZ::Notification(TComponent* component, TOperation operation) {
    TForm::Notification(component, operation);
    // Clearing the pointer keeps the destructor from freeing a window that is already gone.
    if (operation == TOperation::opRemove && component == _F_CEP) _F_CEP = nullptr;
}

void TF_SEFAZ::CreateComponents() {
    SetCaption("Consulta Cadastro de Contribuinte - Sefaz");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 520, 330);

    lblDocumento = Cria<TLabel>(this, this, "lblDocumento");
    lblDocumento->SetBounds(12, 12, 60, 13);
    edtDocumento = Cria<TEdit>(this, this, "edtDocumento");
    edtDocumento->SetBounds(12, 28, 160, 21);
    edtDocumento->SetReadOnly(true);
    edtDocumento->SetTabStop(false);
    lblUF = Cria<TLabel>(this, this, "lblUF");
    lblUF->SetCaption("UF");
    lblUF->SetBounds(184, 12, 20, 13);
    cbxUF = Cria<TComboBox>(this, this, "cbxUF");
    cbxUF->SetBounds(184, 28, 60, 21);
    cbxUF->SetStyle(csDropDownList);
    cbxUF->SetTabStop(true);
    btnProsseguir = Cria<TButton>(this, this, "btnProsseguir");
    btnProsseguir->SetCaption("&Prosseguir");
    btnProsseguir->SetBounds(256, 26, 90, 25);
    btnProsseguir->SetTabStop(true);
    btnProsseguir->SetDefault(true);
    btnProsseguir->OnClick = [this](TComponent* sender) { btnProsseguirClick(sender); };
    lblProgresso = Cria<TLabel>(this, this, "lblProgresso");
    lblProgresso->SetBounds(12, 60, 490, 13);

    pnlInferior = Cria<TPanel>(this, this, "pnlInferior");
    pnlInferior->SetBounds(0, 84, 520, 246);
    pnlInferior->SetAlign(alBottom);
    lblNome = Cria<TLabel>(this, pnlInferior, "lblNome");
    lblNome->SetBounds(12, 8, 490, 13);
    lblEndereco = Cria<TLabel>(this, pnlInferior, "lblEndereco");
    lblEndereco->SetBounds(12, 28, 490, 13);
    lblCEP = Cria<TLabel>(this, pnlInferior, "lblCEP");
    lblCEP->SetBounds(12, 48, 490, 13);
    rbEnderecoSefaz = Cria<TRadioButton>(this, pnlInferior, "rbEnderecoSefaz");
    rbEnderecoSefaz->SetCaption("Endereço da consulta ao cadastro");
    rbEnderecoSefaz->SetBounds(12, 80, 490, 17);
    rbEnderecoSefaz->SetChecked(true);
    rbEnderecoSefaz->SetTabStop(true);
    rbEnderecoCEP = Cria<TRadioButton>(this, pnlInferior, "rbEnderecoCEP");
    rbEnderecoCEP->SetBounds(12, 104, 490, 17);
    rbEnderecoCEP->SetTabStop(true);
    btnConfirmar = Cria<TButton>(this, pnlInferior, "btnConfirmar");
    btnConfirmar->SetCaption("C&onfirmar");
    btnConfirmar->SetBounds(320, 206, 90, 25);
    btnConfirmar->SetTabStop(true);
    // Stays disabled until a lookup gives a result that can be confirmed; FormShow disables it
    // again for the next showing.
    btnConfirmar->SetEnabled(false);
    btnConfirmar->OnClick = [this](TComponent* sender) { btnConfirmarClick(sender); };
    btnCancelar = Cria<TButton>(this, pnlInferior, "btnCancelar");
    btnCancelar->SetCaption("&Cancelar");
    btnCancelar->SetBounds(416, 206, 90, 25);
    btnCancelar->SetTabStop(true);
    btnCancelar->SetCancel(true);
    btnCancelar->SetModalResult(mrCancel);

    OnCreate = [this](TComponent* sender) { FormCreate(sender); };
    OnShow = [this](TComponent* sender) { FormShow(sender); };
}

void TF_SEFAZ::FormCreate(TComponent*) {
    // The full height is kept before FormShow shrinks the window, because btnProsseguirClick needs
    // it to restore the size.
    v_Height = Height();
    for (const char* uf : kEstados)
        cbxUF->Items.Add(uf);
    _F_CEP = NewForm<TF_CEP>(Application);
    // Needed because the postal window has another owner: without this registration its
    // destruction would not be announced to Notification.
    FreeNotification(_F_CEP);
}

void TF_SEFAZ::FormShow(TComponent*) {
    lblDocumento->SetCaption(sefaz::NomeDocumento(_TipoDocumento));
    edtDocumento->SetText(_Documento);
    // Collapses the window only while the panel is visible, measuring from the full height: 330
    // less the panel's 246 leaves 84. A later showing that is already collapsed keeps its size.
    if (pnlInferior->Visible()) {
        SetHeight(v_Height - pnlInferior->Height());
        pnlInferior->SetVisible(false);
    }
    btnConfirmar->SetEnabled(false);
    SetActiveControl(cbxUF);
}

void TF_SEFAZ::Inicializa(double CodigoEmpresa) {
    _CodigoEmpresa = CodigoEmpresa;
    // Drops the data of the previous lookup, so a failure cannot leave another taxpayer's address
    // behind.
    XMLCadastro = {};
    _Resultado = -1;
}

void TF_SEFAZ::Progresso(const std::string& texto) {
    lblProgresso->SetCaption(texto);
    // The lookup runs in this same thread; without handling pending messages the label would not
    // repaint until it ended.
    Application->ProcessMessages();
}

void TF_SEFAZ::MostraCadastro() {
    const sefaz::TXMLCadastro& c = XMLCadastro;
    lblNome->SetCaption(c.Nome);
    lblEndereco->SetCaption(c.Endereco + " " + c.Numero + " " + c.Bairro + " " + c.Cidade + " - " + c.UF);
    lblCEP->SetCaption(c.CEP);
}

int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF) {
    // Creation must precede the first Progresso, which writes to a label that is null until then.
    EnsureCreated(); // the order list may call it on a window it never showed
    Progresso("Incializando variáveis de ambiente");
    Inicializa(CodigoEmpresa);
    _TipoDocumento = sefaz::tdCNPJ;
    _Documento = CNPJ;
    Progresso("Manager eDoc Consultando Sefaz");

    sefaz::TXMLCadastro retorno;
    try {
        // The answer goes into a local first, so an exception leaves XMLCadastro as Inicializa
        // emptied it, with only the reason added, and the result at -1.
        retorno = consulta_.Consulta(CNPJ, UF);
    } catch (const std::exception& falha) {
        // The settings or the cache could not be read.
        XMLCadastro.MotivoRetorno = falha.what();
        Progresso("Conexão com eDoc falhou");
        return _Resultado;
    }
    // The raw XML must be stored before the branches below, since AnalisaVariosCadastros parses it
    // from XMLCadastro.
    XMLCadastro.XML = retorno.XML;
    XMLCadastro.SituacaoRetorno = retorno.SituacaoRetorno;
    XMLCadastro.MotivoRetorno = retorno.MotivoRetorno;
    Progresso("Analisando retorno");
    Progresso("Retorno: " + retorno.SituacaoRetorno + " - " + retorno.MotivoRetorno);

    // "111" carries one registration, which is taken whole; "112" carries several, which must be
    // chosen from; other codes keep only the XML, the code and the reason, and give -1.
    if (retorno.SituacaoRetorno == "111") {
        XMLCadastro = retorno;
        XMLCadastro.CEP = CEPFormatado(XMLCadastro.CEP);
        MostraCadastro();
        // Only situation "1" counts as active and gives 0; another value, or an empty one, gives
        // 1.
        _Resultado = XMLCadastro.SituacaoCadastro == "1" ? 0 : 1;
    } else if (retorno.SituacaoRetorno == "112") {
        try {
            _Resultado = AnalisaVariosCadastros();
        } catch (const std::exception& falha) {
            XMLCadastro.MotivoRetorno = falha.what();
            _Resultado = -1;
        }
    } else {
        _Resultado = -1;
    }
    return _Resultado;
}

// Several registrations for one CNPJ: the first active one decides, or the one
// the company's customer registry holds for this CNPJ.
int TF_SEFAZ::AnalisaVariosCadastros() {
    const std::string inscricaoCliente = InscricaoCliente(_Documento);
    const sefaz::TRetornoCadastro retorno = sefaz::LeRetorno(XMLCadastro.XML);
    if (retorno.Blocos.empty())
        return -1;
    // Each block is copied into XMLCadastro before it is judged, so the block that ends the loop
    // is the one left there. With blocks A inactive, B inactive but matching the customer's
    // registration, and C active, the loop stops at B and returns 1. If none is active or matches,
    // the last block stays and the result is also 1.
    for (sefaz::TBlocoCadastro bloco : retorno.Blocos) {
        // Works on the loop's own copy of the block, so the city and the formatted CEP have to be
        // set before CopiaBloco passes them on.
        sefaz::ResolveCidade(bloco);
        bloco.CEP = CEPFormatado(bloco.CEP);
        sefaz::CopiaBloco(bloco, XMLCadastro);
        MostraCadastro();
        const bool ativo = bloco.SituacaoCadastro == "1";
        if (ativo)
            return 0;
        // Both sides are reduced to digits, so punctuation does not matter. The empty test
        // prevents a customer without a registration from matching a block whose IE has no digits.
        if (!inscricaoCliente.empty() && rotinas::SoNumero(bloco.IE) == inscricaoCliente)
            return 1;
    }
    return 1;
}

// The state registration (digits) that the customer registry holds for the CNPJ; empty when none.
std::string TF_SEFAZ::InscricaoCliente(const std::string& CNPJ) {
    TQuery query;
    query.SetDatabaseName("Data_Base");
    query.SQL().Add("select talpo.so_numero(c.inscricao_estadual) inscricao_estadual");
    query.SQL().Add("  from talpo_fin.cliente c");
    // Both numbers are stripped to digits in the database, so a formatted CNPJ finds an
    // unformatted one and the reverse.
    query.SQL().Add(" where talpo.so_numero(c.cgc) = talpo.so_numero(:pCNPJ)");
    query.SQL().Add(" limit 1");
    query.ParamByName("pCNPJ")->SetAsString(CNPJ);
    query.Open();
    return query.IsEmpty() ? std::string() : query.FieldByName("inscricao_estadual")->AsString();
}

int TF_SEFAZ::ConsultaNovoCNPJ(double CodigoEmpresa, const std::string& CNPJ) {
    // These fields are set before ShowModal because FormShow displays the document and
    // btnProsseguirClick sends it.
    _CodigoEmpresa = CodigoEmpresa;
    _TipoDocumento = sefaz::tdCNPJ;
    _Documento = CNPJ;
    ShowModal();
    return _Resultado;
}

void TF_SEFAZ::btnProsseguirClick(TComponent*) {
    _Resultado = ConsultaCNPJ(_CodigoEmpresa, _Documento, cbxUF->Text());
    // ValidaCEP can replace _Resultado, so the decision below must come after it.
    if ((_Resultado == 0 || _Resultado == 1) && !XMLCadastro.CEP.empty())
        ValidaCEP();

    // Code 3 is accepted because the registry's address can still be used when the postal service
    // does not know the CEP. Codes -1 and 9 lead to the question about another try.
    if (_Resultado == 0 || _Resultado == 1 || _Resultado == 3) {
        SetHeight(v_Height);
        pnlInferior->SetVisible(true);
        btnConfirmar->SetEnabled(true);
        return;
    }
    if (MessageDlg("Deseja efetuar nova consulta?", mtConfirmation, mbYesNo) == mrYes)
        cbxUF->SetFocus();
    else
        SetModalResult(mrCancel);
}

// The registry's CEP checked with the postal service, which offers its own
// address as the second choice.
void TF_SEFAZ::ValidaCEP() {
    Progresso("Validando CEP...");
    // Selecting the registry's address first undoes a choice left by an earlier lookup, which
    // could otherwise stay on an option that is about to be disabled.
    rbEnderecoSefaz->SetChecked(true);
    switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
    case -1:
        Progresso("CEP não encontrado!");
        rbEnderecoCEP->SetCaption("CEP não encontrado!");
        rbEnderecoCEP->SetEnabled(false);
        _Resultado = 3;
        break;
    case 0: {
        const TDadosCEP& dados = _F_CEP->Dados;
        Progresso("Escolha o endereço e clique em \"Confirmar\".");
        rbEnderecoCEP->SetCaption(dados.Endereco + " " + dados.Bairro + " " + dados.Municipio + " - " + dados.UF);
        rbEnderecoCEP->SetEnabled(true);
        _Resultado = 0;
        break;
    }
    default:
        Progresso("Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e tente "
                  "consultar novamente.");
        _Resultado = 9;
        break;
    }
}

void TF_SEFAZ::btnConfirmarClick(TComponent*) {
    // With the registry's address selected, XMLCadastro is already right and stays untouched.
    if (rbEnderecoCEP->Checked()) {
        const TDadosCEP& dados = _F_CEP->Dados;
        XMLCadastro.Endereco = dados.Endereco;
        XMLCadastro.Bairro = dados.Bairro;
        XMLCadastro.Cidade = dados.Municipio;
        XMLCadastro.UF = dados.UF;
        // The postal address has no house number, and the registry's number belongs to the
        // replaced street. The CEP is kept, since it is the one that was looked up.
        XMLCadastro.Numero.clear();
    }
    SetModalResult(mrOk);
}
