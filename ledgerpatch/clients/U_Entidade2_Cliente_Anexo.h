#pragma once
// TF_Entidade2_Cliente_Anexo ("Anexos"): the free attachments of a client, each a file with a
// comment. The list's statements write the comment; the file goes in by the detail window's own
// statement and comes out to the user's private folder by "&Abrir".
#include "framework/C_EntryGrid5.h"

class TF_Entidade2_Cliente_Anexo_Detalhe;

class TF_Entidade2_Cliente_Anexo : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente_Anexo(QWidget* parent = nullptr);
    ~TF_Entidade2_Cliente_Anexo() override;

    // The client whose attachments are listed (the client window's client code).
    double CodigoCliente = 0;

    ui::DBGrid* DBGrid1;
    ui::TSpeedButton* SpeedButton1;  // "&Abrir"

    void FormShow() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void SpeedButton1Click();

private:
    enum class Acao { Novo, Altera, Exclui };
    void Manutencao(Acao acao);
};

extern TF_Entidade2_Cliente_Anexo* F_Entidade2_Cliente_Anexo;

// "Anexar Arquivo" of the client window: the list for the client, shown modally and released
// on every path.
void AnexosCliente(double codigoCliente);
