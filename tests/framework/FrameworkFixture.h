#pragma once
// Each test gets a fresh database with a small product table, the session
// published as "Data_Base", the error window as the application's exception
// handler and a scripted driver whose failures fail the test.

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "framework/TF_Erro.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui.OnFailure = [](const std::string& message) { ADD_FAILURE() << "ui: " << message; };
        testDb.Exec("CREATE TABLE public.produto (id integer PRIMARY KEY, nome varchar(40) NOT NULL, "
                    "preco numeric(12,2))");
        testDb.Exec("INSERT INTO public.produto VALUES (1, 'Boi gordo', 300), (2, 'Vaca', 250), "
                    "(3, 'Novilha d''Oeste', 280)");
        // The list's validation asks the database, which answers with its own message.
        testDb.Exec("CREATE FUNCTION public.valida_preco(p numeric) RETURNS integer LANGUAGE plpgsql AS $$ "
                    "BEGIN IF p < 0 THEN RAISE EXCEPTION 'ERR_PRECO_NEGATIVO: %', p; END IF; RETURN 1; END $$");
        testDb.Exec("INSERT INTO talpo.mensagem_erro (padrao, mensagem) VALUES "
                    "('ERR_PRECO_NEGATIVO', 'O preço não pode ser negativo.')");
        db.SetDatabaseName("Data_Base");
        db.Params().Add("DATABASE NAME=" + testDb.Name());
        db.Open();
        platform::Application->CreateForm(platform::Application, &F_Erro);
        platform::Application->OnException = [](platform::TComponent* sender, const platform::Exception& e) {
            F_Erro->Translate(sender, e);
        };
    }

    void TearDown() override {
        platform::Application->FreeOwnedComponents();
        platform::Application->OnException = nullptr;
        F_Erro = nullptr;
        ui.Finish();
    }

    // What another session sees (only committed rows).
    std::string Committed(const std::string& sql) const { return testDb.Scalar(sql); }

    // Runs a statement on the windows' session.
    void Exec(const std::string& sql) { db.Execute(sql); }

    // The user lacks a right ("no_insert", "no_update" or "no_delete").
    void Forbid(const std::string& right) {
        Exec("INSERT INTO talpo.direito_usuario (usuario, programa, " + right +
             ") VALUES (upper(session_user), '*', 1) ON CONFLICT (usuario, programa) DO UPDATE SET " + right +
             " = 1");
    }

    testsupport::TestDatabase testDb;
    platform::TDatabase db;
    platform::ScriptedDriver ui;
};
