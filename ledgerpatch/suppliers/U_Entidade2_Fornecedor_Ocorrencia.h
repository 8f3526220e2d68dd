#pragma once
// TF_Entidade2_Fornecedor_Ocorrencia: the text of an occurrence noted about a supplier, over the
// supplier window's occurrence query; read-only once somebody has read it.
#include "ledgerpatch/entities/Registro.h"

class TF_Entidade2_Fornecedor_Ocorrencia : public entidade::TDetalheRegistro {
    Q_OBJECT
public:
    explicit TF_Entidade2_Fornecedor_Ocorrencia(QWidget* owner = nullptr);
    ~TF_Entidade2_Fornecedor_Ocorrencia() override;

    ui::TDBText* dbtNumero;
    ui::TDBText* dbtUsuario;
    ui::TDBText* dbtDataCriacao;
    ui::TDBText* dbtUsuarioLeitura;
    ui::TDBText* dbtDataLeitura;
    ui::TDBMemo* dbmHistorico;

    void FormShow() override;
};

extern TF_Entidade2_Fornecedor_Ocorrencia* F_Entidade2_Fornecedor_Ocorrencia;
