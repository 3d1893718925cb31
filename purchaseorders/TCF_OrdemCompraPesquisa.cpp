/*
 * Builds the order search dialog: the base's components, then the lookup queries, the page control
 * with its three sheets, and the content of each sheet. The order matters because later steps read
 * members set by earlier ones; CriaDetalhes, for example, needs both TabSheet1 and DSEspecieGado.
 * The dialog starts with the period controls disabled and three of the six situations ticked.
 */
#include "purchaseorders/TCF_OrdemCompraPesquisa.h"

#include "framework/Componentes.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;
using namespace framework;

void TCF_OrdemCompraPesquisa::CreateComponents() {
    TF_Pesquisa5::CreateComponents();
    SetName("F_OrdemCompraPesquisa");
    SetCaption("Pesquisa Ordem de Compra");

    // Each id comes from its own subselect, so one row answers for both types. A code that is not
    // found leaves a null in its column instead of losing the row.
    Q_Tipo_Entidade = Consulta(this, "Q_Tipo_Entidade", R"(select
  (select id_tipo_entidade from talpo_ven.tipo_entidade where codigo = :CODIGO_TIPO_ASSESSOR) "Assessor",
  (select id_tipo_entidade from talpo_ven.tipo_entidade where codigo = :CODIGO_TIPO_PECUARISTA) "Pecuarista")");
    // The entity's type is not tested here, so a row proves that the code exists but not that it
    // belongs to an agent or a rancher.
    Q_Entidade = Consulta(this, "Q_Entidade", R"(select id_entidade, codigo_entidade, nome
  from talpo_ven.entidade
 where codigo_entidade = :ENTIDADE)");
    // Adds a made-up species 0, "<Todas>", ahead of the real ones. The sort is by id, not
    // description: with ids 3 and 7 the list runs 0, 3, 7, so the extra entry stays first as long
    // as no id is negative.
    Q_EspecieGado = Consulta(this, "Q_EspecieGado", R"(select 0 id_especie_gado, '<Todas>' descricao
union all
select id_especie_gado, descricao from talpo_pec.especie_gado
order by 1)");
    DSEspecieGado = Fonte(this, "DSEspecieGado", Q_EspecieGado);

    PageControl1 = Paginas(this, this, "PageControl1");
    TabSheet1 = Aba(this, PageControl1, "TabSheet1", "Detalhes");
    TabSheet2 = Aba(this, PageControl1, "TabSheet2", "Período");
    TabSheet3 = Aba(this, PageControl1, "TabSheet3", "Situação");
    CriaDetalhes();
    CriaPeriodo();
    CriaSituacoes();

    SpeedButton1 = Botao(this, this, "SpeedButton1", "", "Localizar informações - Use F9");
    SpeedButton1->SetShowHint(true);
}

void TCF_OrdemCompraPesquisa::CriaDetalhes() {
    // Creates a whole-number field and its label on the first sheet. The label's name is built
    // from the field's, so "NumEdit6" gives "lblNumEdit6"; a repeated name would repeat both.
    auto codigo = [this](const char* name, const char* rotulo) {
        Rotulo(this, TabSheet1, (std::string("lbl") + name).c_str(), rotulo);
        auto* edit = CreateComponent<TNumEdit>(this, name);
        edit->SetParent(TabSheet1);
        edit->SetDecimals(0);
        edit->SetTabStop(true);
        return edit;
    };
    NumEdit6 = codigo("NumEdit6", "Número OC");
    NumEdit4 = codigo("NumEdit4", "Assessor");
    SpeedButton2 = Botao(this, TabSheet1, "SpeedButton2", "", "Pesquisa assessores");
    Label6 = Rotulo(this, TabSheet1, "Label6", "");
    Rotulo(this, TabSheet1, "lblEspecie", "Espécie");
    DBLookupComboBox1 = CreateComponent<TDBLookupComboBox>(this, "DBLookupComboBox1");
    DBLookupComboBox1->SetParent(TabSheet1);
    DBLookupComboBox1->SetListSource(DSEspecieGado);
    DBLookupComboBox1->KeyField = "ID_ESPECIE_GADO";
    DBLookupComboBox1->ListField = "DESCRICAO";
    NumEdit5 = codigo("NumEdit5", "Pecuarista OC");
    SpeedButton3 = Botao(this, TabSheet1, "SpeedButton3", "", "Pesquisa proprietários");
    Label7 = Rotulo(this, TabSheet1, "Label7", "");
    NumEdit1 = codigo("NumEdit1", "Pecuarista Nota");
    SpeedButton4 = Botao(this, TabSheet1, "SpeedButton4", "", "Pesquisa proprietários");
    Label8 = Rotulo(this, TabSheet1, "Label8", "");
    for (TSpeedButton* b : {SpeedButton2, SpeedButton3, SpeedButton4}) b->SetShowHint(true);
}

void TCF_OrdemCompraPesquisa::CriaPeriodo() {
    CheckBox7 = CreateComponent<TCheckBox>(this, "CheckBox7");
    CheckBox7->SetParent(TabSheet2);
    CheckBox7->SetCaption("Selecionar Data");
    RadioGroup1 = CreateComponent<TRadioGroup>(this, "RadioGroup1");
    RadioGroup1->SetParent(TabSheet2);
    for (const char* item : {"Ordem de Compra", "Abate", "Fechamento", "Emissão"}) RadioGroup1->Items.Add(item);
    // Indexes start at 0, so 1 selects "Abate". The items have to be added first, or there would
    // be nothing to select.
    RadioGroup1->SetItemIndex(1);
    Rotulo(this, TabSheet2, "lblDataInicial", "Data Inicial");
    AdrockDateTimeEdit1 = CreateComponent<TDateEdit>(this, "AdrockDateTimeEdit1");
    AdrockDateTimeEdit1->SetParent(TabSheet2);
    Rotulo(this, TabSheet2, "lblDataFinal", "Data Final");
    AdrockDateTimeEdit2 = CreateComponent<TDateEdit>(this, "AdrockDateTimeEdit2");
    AdrockDateTimeEdit2->SetParent(TabSheet2);
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    // CheckBox7 is left out so that the user can still reach it.
    for (TWinControl* c : {static_cast<TWinControl*>(RadioGroup1), static_cast<TWinControl*>(AdrockDateTimeEdit1),
                           static_cast<TWinControl*>(AdrockDateTimeEdit2)})
        c->SetEnabled(false);
}

void TCF_OrdemCompraPesquisa::CriaSituacoes() {
    struct Situacao {
        // Address of the member to fill, so the loop can store each new check box in its own
        // field.
        TCheckBox** box;
        const char* name;
        const char* caption;
        bool marcada;
    };
    // The table holds addresses inside this dialog, so it must stay local: a static one would keep
    // pointing at the first instance.
    const Situacao situacoes[] = {
        {&CheckBox1, "CheckBox1", "Pendentes", true},   {&CheckBox2, "CheckBox2", "Fechadas", true},
        {&CheckBox3, "CheckBox3", "Recebidas", true},   {&CheckBox4, "CheckBox4", "Calculadas", false},
        {&CheckBox5, "CheckBox5", "Aprovadas", false},  {&CheckBox6, "CheckBox6", "Canceladas", false},
    };
    for (const Situacao& s : situacoes) {
        *s.box = CreateComponent<TCheckBox>(this, s.name);
        (*s.box)->SetParent(TabSheet3);
        (*s.box)->SetCaption(s.caption);
        (*s.box)->SetChecked(s.marcada);
    }
}
