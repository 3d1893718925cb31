/*
 * Builds the product list and its edit window on top of the framework bases, with switches that
 * let a test force a failure. The list creates Detalhe, and its buttons hand MainTable over to it;
 * Detalhe binds its controls to that table when shown. New rows get their number after insert, and
 * the database checks the price before post. Both CreateComponents run the base version first,
 * because they go on to use members it sets up.
 */
#include "ExemploJanelas.h"

#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/ui/ComCtrls.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"

#include <memory>

using namespace platform;

TF_ProdutoLista* F_ProdutoLista = nullptr;

void TF_ProdutoDetalhe::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetCaption("Produto");
    DS_Produto = CreateComponent<TDataSource>(this, "DS_Produto");
    DBEdit_Nome = CreateComponent<TDBEdit>(this, "DBEdit_Nome");
    DBEdit_Nome->SetParent(this);
    DBEdit_Nome->SetDataSource(DS_Produto);
    DBEdit_Nome->SetDataField("NOME");
    DBEdit_Preco = CreateComponent<TDBEdit>(this, "DBEdit_Preco");
    DBEdit_Preco->SetParent(this);
    DBEdit_Preco->SetDataSource(DS_Produto);
    DBEdit_Preco->SetDataField("PRECO");
    // Reads the price from the dataset, not from the edit, so it shows what had reached the row by
    // then. The value is noted before the abort, so a failing exit leaves an entry too.
    DBEdit_Preco->OnExit = [this](TComponent*) {
        precosVistos.push_back(MainTable->FieldByName("PRECO")->AsFloat());
        if (exitFalha) Abort();
    };
    DBMemo_Obs = CreateComponent<TDBMemo>(this, "DBMemo_Obs");
    DBMemo_Obs->SetParent(this);
    DBGrid_Itens = CreateComponent<TDBGrid>(this, "DBGrid_Itens");
    DBGrid_Itens->SetParent(this);
    DBGrid_Itens->SetDataSource(DS_Produto);
    B_Extra = CreateComponent<TSpeedButton>(this, "B_Extra");
    B_Extra->SetParent(ToolBar1);
    B_Extra->SetEnabled(false);
    BitBtn_Outro = CreateComponent<TBitBtn>(this, "BitBtn_Outro");
    BitBtn_Outro->SetParent(this);
    SetActiveControl(DBEdit_Nome);

    // Calls the base FormCreate explicitly and only then installs OnCommit. The commit type is
    // noted before the forced failure, so commits also holds the attempts that failed.
    OnCreate = [this](TComponent* s) {
        TF_DetailGrid5::FormCreate(s);
        OnCommit = [this](int tipo) {
            commits.push_back(tipo);
            // Something written inside the transaction, then a failure.
            if (commitFalha) MainTable->Database().Execute("SELECT valida_preco(-1)");
        };
    };
    OnShow = [this](TComponent* s) {
        // Set before the base FormShow runs, so the bound controls already have their dataset by
        // then.
        DS_Produto->SetDataSet(MainTable);
        ++mostrado;
        TF_DetailGrid5::FormShow(s);
    };
}

void TF_ProdutoLista::CreateComponents() {
    TF_EntryGrid5::CreateComponents();
    SetCaption("Produtos");
    // The outer SELECT lets a filter use the list's column names. The two marker comments stand on
    // lines of their own because the filter's WHERE and ORDER BY parts are placed by them.
    for (const char* line : {"SELECT * FROM (", "SELECT id, nome, preco FROM produto", ") lista", "/* Clausula WHERE */",
                             "/* Clausula ORDER BY */", "ORDER BY \"id\""})
        MainTable->SQL().Add(line);
    UPD_MainTable->InsertSQL().Add("INSERT INTO produto (id, nome, preco) VALUES (:ID, :NOME, :PRECO)");
    // OLD_ID is the id as it was before the edit, so the right row is found even if ID was
    // changed.
    UPD_MainTable->ModifySQL().Add("UPDATE produto SET nome = :NOME, preco = :PRECO WHERE id = :OLD_ID");
    UPD_MainTable->DeleteSQL().Add("DELETE FROM produto WHERE id = :OLD_ID");
    // Takes the highest id plus one: 1 for an empty table, 8 when the highest is 7. The number is
    // not reserved, so two sessions inserting at once can get the same one.
    MainTable->AfterInsert = [this](TDataSet*) {
        std::unique_ptr<TQuery> q(new TQuery(this));
        q->SetDatabaseName("Data_Base");
        q->SQL().Add("SELECT coalesce(max(id), 0) + 1 FROM produto");
        q->Open();
        MainTable->FieldByName("ID")->SetAsInteger(q->Fields(0)->AsInteger());
    };
    // An error raised by valida_preco leaves this handler as an exception and stops the post. The
    // price goes over as a variant, so a null stays null instead of becoming 0.
    MainTable->BeforePost = [this](TDataSet*) {
        std::unique_ptr<TQuery> q(new TQuery(this));
        q->SetDatabaseName("Data_Base");
        q->SQL().Add("SELECT valida_preco(:PRECO)");
        q->ParamByName("PRECO")->SetValue(MainTable->FieldByName("PRECO")->AsVariant());
        q->Open();
    };
    DBGrid1 = CreateComponent<TDBGrid>(this, "DBGrid1");
    DBGrid1->SetParent(this);
    DBGrid1->SetDataSource(DS_MainTable);
    DBGrid1->OnTitleClick = [this](TColumn* column) { CliqueTitulo(column); };
    Grid = DBGrid1;

    Detalhe = NewForm<TF_ProdutoDetalhe>(this);
    B_Novo->OnClick = [this](TComponent*) { Detalhe->NovoRegistro(MainTable); };
    B_Altera->OnClick = [this](TComponent*) { Detalhe->AlteraRegistro(MainTable); };
    B_Exclui->OnClick = [this](TComponent*) { Detalhe->ExcluiRegistro(MainTable, true, 0); };
}
