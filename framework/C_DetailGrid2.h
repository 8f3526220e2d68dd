#pragma once
// The detail windows: one row of a browse window's main query edited in a modal window and saved
// or discarded in a database transaction. Both generations share the mechanism kept in
// fw::TDetalheBase (rights, consult mode with saved controls, save and delete, the closing
// question); TF_DetailGrid2 is the second generation, TF_DetailGrid5 (C_DetailGrid5.h) the fifth.
#include <functional>
#include <string>
#include <vector>

#include "framework/C_Global_Form5.h"
#include "framework/SavedObject.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Lang.h"

namespace fw {

class TDetalheBase : public ui::TForm {
    Q_OBJECT
public:
    // `geracao` is 2 or 5: where the two generations differ, the base follows it.
    TDetalheBase(QWidget* parent, const char* name, int geracao);
    ~TDetalheBase() override;

    ui::TPanel* Panel_ToolBar;
    QToolBar* ToolBar1;
    QWidget* ClientArea;
    QVBoxLayout* ClientLayout;
    ui::TSpeedButton* B_Novo;
    ui::TSpeedButton* B_Grava;
    ui::TSpeedButton* B_Sair;
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Novo1;
    ui::TMenuItem* Grava1;
    ui::TMenuItem* Sair1;
    ui::TPopupMenu* PopupMenu2;  // for the descendants' inner grids
    ui::TMenuItem* Adiciona1;
    ui::TMenuItem* Modifica1;
    ui::TMenuItem* Exclui1;

    db::Query* MainTable = nullptr;
    int ButtonResult = 0;
    QWidget* FirstTabField = nullptr;
    std::function<void(bool exclusao)> OnCommit;
    std::function<void()> OnCancel;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    void NovoRegistro(db::Query& MTable);
    void AlteraRegistro(db::Query& MTable);
    void ConsultaRegistro(db::Query& MTable);

    virtual void Novo();
    void Altera();
    virtual void Grava();
    void Cancela();
    void ExecutaOnExit();

    // The window's show handling (descendants override and call it first).
    virtual void FormShow();
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();

    // The current row holds a change of the clerk's: in edit a field differs from its old value;
    // in insert a field differs from what it held when Novo began the row (the defaults the
    // dataset's own insert handlers wrote are nobody's change), or, for a row begun elsewhere, a
    // field is filled.
    bool RegistroMudou() const;

    // Consult mode, for tests and descendants that look at it.
    bool ModoConsulta() const { return SavedObjectsCount > 0; }
    int QuantidadeSalvos() const { return SavedObjectsCount; }

protected:
    void showEvent(QShowEvent* e) override;
    void Exclui(db::Query& MTable, int resposta);
    std::string Texto(const char* id) const;
    void LeDireitosJanela(const db::Query& tabela);
    void AplicaConsulta();
    void FormCloseQuery(bool& canClose);
    // `muda` (post or delete) and the cached updates of MainTable in one database transaction,
    // started unless one is open and committed at the end; on an error it is rolled back,
    // `aoFalhar` runs and the error goes on.
    void GravaEmTransacao(const std::function<void()>& muda, bool exclusao, const std::function<void()>& aoFalhar);

    int Geracao;
    std::string classe_;

private:
    std::string LogMerix;
    // The row Novo began, field by field as text, and the dataset it was begun in.
    const db::Dataset* novoDe_ = nullptr;
    std::vector<std::string> novoInicial_;
    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
};

}  // namespace fw

class TF_DetailGrid2 : public fw::TDetalheBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* parent = nullptr, const char* name = "F_DetailGrid2");

    // Always asks "Deseja excluir registro?".
    void ExcluiRegistro(db::Query& MTable);

    static std::vector<ui::Translation> textos();

private:
    QWidget* CurrentComponent = nullptr;  // not used by the base
};
