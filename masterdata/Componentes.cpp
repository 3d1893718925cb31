/*
 * Builds the controls that the master-data windows share and adds a few data helpers. The builders
 * create their components under the given owner, and those for lists and grids also bind them to a
 * data source. GradeBandas makes a banded grid and passes its columns to ColunasBanda, which
 * builds them one by one through ColunaBanda. EmUmaUnidade runs work in a transaction or joins the
 * one already open, and DevolveLinha writes values into a row while its post handlers are off. The
 * two state lists draw on one constant table.
 */
#include "masterdata/Componentes.h"

#include "platform/data/Database.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"
#include "platform/core/StringList.h"
#include "helpers/U_TALPO.h"
#include "framework/AoSair.h"

#include <algorithm>
#include <iterator>
#include <vector>

using namespace platform;

namespace masterdata {

TDBLookupComboBox* Lista(TComponent* owner, TWinControl* parent, const char* name, TDataSource* lista,
                         const char* chave, const char* mostrado) {
    auto* combo = CreateComponent<TDBLookupComboBox>(owner, name);
    combo->SetParent(parent);
    combo->SetTabStop(true);
    combo->SetListSource(lista);
    combo->KeyField = chave;
    combo->ListField = mostrado;
    return combo;
}

TDBGrid* GradeLista(TComponent* owner, TWinControl* parent, const char* name, TDataSource* source,
                    std::initializer_list<ColunaGrade> colunas) {
    return framework::Grade(owner, parent, name, source, colunas);
}

// Goes through the shared dialog object F_PesquisaGlobal5, which must exist before the first call.
Variant Pesquisa(const std::string& sql, int campo, int operador, pgStyle estilo) {
    return F_PesquisaGlobal5->Open(sql, 1, campo, operador, estilo, "");
}

} // namespace masterdata

namespace masterdata {

TcxGridDBBandedColumn* ColunaBanda(TComponent* owner, TcxGridDBBandedTableView* view, const char* name,
                                   const char* campo, const char* titulo, int banda) {
    auto* column = CreateComponent<TcxGridDBBandedColumn>(owner, name);
    column->DataBinding.FieldName = campo;
    column->Caption = titulo;
    column->Position.BandIndex = banda;
    column->Options.Editing = false;
    view->AddColumn(column);
    return column;
}

void ColunasBanda(TComponent* owner, TcxGridDBBandedTableView* view, std::initializer_list<TColunaBanda> colunas) {
    for (const auto& c : colunas) ColunaBanda(owner, view, c.nome, c.campo, c.titulo, c.banda);
}

void EmUmaUnidade(TDatabase& database, const std::function<void()>& work) {
    // Asked before anything is started: afterwards InTransaction would be true in both cases, and
    // a caller's transaction could be committed here by mistake.
    const bool propria = !database.InTransaction();
    if (propria) database.StartTransaction();
    try {
        // In a transaction, the unit is a savepoint: a failure takes back
        // this work alone, at the statement that failed.
        database.RunAtomically(work);
        if (propria) database.Commit();
    } catch (...) {
        // A Commit that throws lands here too, so the session is asked again and no rollback is
        // sent for a transaction that has already ended. A caller's transaction is left open for
        // the caller to decide.
        if (propria && database.InTransaction()) database.Rollback();
        throw;
    }
}

void Formata(TDataSet* dataSet, std::initializer_list<const char*> campos, const char* formato) {
    for (const char* campo : campos)
        if (TField* field = dataSet->FindField(campo)) field->SetDisplayFormat(formato);
}

TcxGridDBBandedTableView* GradeBandas(TComponent* owner, TWinControl* parent, const std::string& name,
                                      TDataSource* source, std::initializer_list<const char*> bandas,
                                      std::initializer_list<TColunaBanda> colunas) {
    auto* grid = CreateComponent<TcxGrid>(owner, name);
    grid->SetParent(parent);
    grid->SetAlign(alClient);
    auto* view = CreateComponent<TcxGridDBBandedTableView>(owner, name + "View");
    view->DataController.DataSource = source;
    // Editing is switched off column by column in ColunaBanda, so the view itself only has to
    // refuse new and deleted rows.
    view->OptionsData.Inserting = false;
    view->OptionsData.Deleting = false;
    // Columns refer to their band by index, so the order of these captions decides which heading
    // each column falls under.
    for (const char* banda : bandas) view->Bands.Add(banda);
    ColunasBanda(owner, view, colunas);
    grid->SetActiveView(view);
    return view;
}

namespace {
// The order is meaningful: EstadosCompra hands the codes out exactly as they stand here. A new
// code needs its place chosen, not just appended.
const char* const kEstados[] = {"SP", "RJ", "PR", "MS", "RS", "MT", "GO", "MG", "DF", "TO", "ES", "SC", "BA", "CE",
                                "PE", "RN", "SE", "PI", "AM", "AC", "RO", "AL", "AP", "MA", "PA", "PB", "RR"};
}

void EstadosCompra(TStringList& lista) {
    for (const char* uf : kEstados) lista.Add(uf);
}

void EstadosAlfabeticos(TStringList& lista) {
    // Sorts a copy, so the table keeps its purchasing order. The sorted list begins AC, AL, AM,
    // AP.
    std::vector<std::string> ufs(std::begin(kEstados), std::end(kEstados));
    std::sort(ufs.begin(), ufs.end());
    for (const std::string& uf : ufs) lista.Add(uf);
}

TCodigoFiltro CodigoFiltro(TComponent* owner, TWinControl* parent, const std::string& nome, const char* legenda,
                           const std::string& nomeDescricao, const char* descricao, TNotifyEvent aoSair,
                           TNotifyEvent pesquisa, bool pesquisaComF3) {
    Rotulo(owner, parent, ("Label_" + nome).c_str(), legenda);
    auto* edit = CreateComponent<TNumEdit>(owner, "edt" + nome);
    edit->SetParent(parent);
    edit->SetTabStop(true);
    edit->SetDecimals(0);
    edit->OnExit = std::move(aoSair);
    if (pesquisaComF3)
        edit->OnKeyDown = [pesquisa](TComponent* s, Word& key, TShiftState) {
            if (key == VK_F3) pesquisa(s);
        };
    auto* botao = Botao(owner, parent, ("btn" + nome).c_str());
    botao->OnClick = std::move(pesquisa);
    return {edit, botao, Rotulo(owner, parent, nomeDescricao.c_str(), descricao)};
}

void MostraEmpresaAtual(TQuery* empresas, TDBLookupComboBox* lista) {
    // Closing first makes Open run the query again instead of keeping the rows already read.
    empresas->Close();
    empresas->Open();
    const Variant empresa = u_talpo::EmpresaAtual();
    empresas->Locate("codigo_empresa", empresa);
    lista->SetKeyValue(empresa);
}

void DevolveLinha(TDataSet* linhas, const std::function<void()>& valores) {
    // Done before the handlers are detached and the row is edited, so Post writes the stored row
    // plus the new values and nothing half typed.
    if (EmEdicao(linhas)) linhas->Cancel();
    const TDataSet::TDataSetNotifyEvent antes = linhas->BeforePost;
    const TDataSet::TDataSetNotifyEvent depois = linhas->AfterPost;
    // Puts the saved handlers back on leaving the function, also when valores or Post throws. It
    // has to exist before the handlers are cleared.
    const framework::AoSair religa([&] {
        linhas->BeforePost = antes;
        linhas->AfterPost = depois;
    });
    linhas->BeforePost = nullptr;
    linhas->AfterPost = nullptr;
    linhas->Edit();
    valores();
    linhas->Post();
    // The posted values are the stored ones: nothing is left to write.
    linhas->CommitUpdates();
}

} // namespace masterdata
