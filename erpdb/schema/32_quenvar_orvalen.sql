-- What the Orvalen form, the duplicates and the bank slips read beyond the invoice tables.

-- Export contracts; an order names its contract (MERIX_VEN.PEDIDO.ID_CONTRATO) and
-- MERIX_PCP.NUMERO_CONTRATO gives an invoice's contract number through its order.
CREATE TABLE MERIX_PCP.CONTRATO (
  ID_CONTRATO     NUMBER(10)   NOT NULL,
  NUMERO_CONTRATO VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_CONTRATO PRIMARY KEY (ID_CONTRATO)
);

-- Receivable titles as the duplicates and the bank slips read them: the title's own issue data,
-- the duplicate's printed state ('G' generated, 'I' printed), the bank's number for a slip, the
-- discount, rebate and late charge, and the index an index-linked title is valued by (the client
-- and the settlement date are the loading lists' schema's, 54_loading_lists.sql).
ALTER TABLE MERIX_FIN.TITULO_RECEBER ADD (
  DATA_EMISSAO         DATE,
  CODIGO_EMPRESA       NUMBER(4),
  CODIGO_REPRESENTANTE NUMBER(10),
  CODIGO_BANCO         NUMBER(6),
  SITUACAO             VARCHAR2(1),
  SITUACAO_DUPLICATA   VARCHAR2(1),
  NUMERO_TITULO_BANCO  NUMBER(15),
  DESCONTO             NUMBER(15,2),
  DATA_DESCONTO        DATE,
  ABATIMENTO           NUMBER(15,2),
  MORA_DIARIA          NUMBER(15,2),
  CODIGO_INDICE        NUMBER(6)
);

-- A title of a point-of-sale sale names the sale; the sale names the rural property it went to.
ALTER TABLE MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER ADD (ID_VENDA_PDV NUMBER(10));
CREATE TABLE MERIX_FIN.VENDA_PDV (
  ID_VENDA_PDV         NUMBER(10) NOT NULL,
  ID_PROPRIEDADE_RURAL NUMBER(10),
  DATA_VENDA           DATE,
  CONSTRAINT PK_VENDA_PDV PRIMARY KEY (ID_VENDA_PDV)
);

-- Free observation lines of a title (the invoice numbers it covers, for instance).
CREATE TABLE MERIX_FIN.TITULO_RECEBER_OBSERVACAO (
  ID_TITULO_RECEBER_OBSERVACAO NUMBER(10)   NOT NULL,
  SEQUENCIAL_TITULO_RECEBER    NUMBER(10)   NOT NULL,
  OBSERVACAO1                  VARCHAR2(100),
  OBSERVACAO2                  VARCHAR2(100),
  OBSERVACAO3                  VARCHAR2(100),
  OBSERVACAO4                  VARCHAR2(20),
  CONSTRAINT PK_TITULO_RECEBER_OBSERVACAO PRIMARY KEY (ID_TITULO_RECEBER_OBSERVACAO)
);
CREATE INDEX MERIX_FIN.IX_TITULO_REC_OBS_TITULO ON MERIX_FIN.TITULO_RECEBER_OBSERVACAO (SEQUENCIAL_TITULO_RECEBER);

-- Charging instructions and the ones given to a title; CAMPO_MODIFICACAO 'A' is a rebate.
CREATE TABLE MERIX_FIN.INSTRUCAO_COBRANCA (
  ID_INSTRUCAO_COBRANCA NUMBER(6)    NOT NULL,
  DESCRICAO             VARCHAR2(60) NOT NULL,
  CAMPO_MODIFICACAO     VARCHAR2(1),
  CONSTRAINT PK_INSTRUCAO_COBRANCA PRIMARY KEY (ID_INSTRUCAO_COBRANCA)
);
CREATE TABLE MERIX_FIN.INSTRUCAO_TITULO (
  ID_INSTRUCAO_TITULO       NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL,
  ID_INSTRUCAO_COBRANCA     NUMBER(6)  NOT NULL,
  CONSTRAINT PK_INSTRUCAO_TITULO PRIMARY KEY (ID_INSTRUCAO_TITULO)
);

-- The value of an index (MERIX_FIN.INDICE) per day; MERIX_FIN.VALOR_INDICE reads it.
CREATE TABLE MERIX_FIN.VALOR_INDICE (
  CODIGO_INDICE NUMBER(6)     NOT NULL,
  DATA          DATE          NOT NULL,
  VALOR         NUMBER(15,6)  NOT NULL,
  CONSTRAINT PK_VALOR_INDICE PRIMARY KEY (CODIGO_INDICE, DATA)
);

-- The client's own late-charge percentage (its charging address is the stand-alone invoices'
-- schema's, 34_standalone.sql); the charging kind's
-- late charge and its smallest slip value with the fee added below it.
ALTER TABLE MERIX_FIN.CLIENTE ADD (
  UTILIZA_MORA       NUMBER(1)    DEFAULT 0,
  PERCENTUAL_MORA    NUMBER(7,4)
);
ALTER TABLE MERIX_FIN.ESPECIE_COBRANCA ADD (
  PERCENTUAL_MORA     NUMBER(7,4),
  VALOR_MINIMO_BOLETO NUMBER(14,2),
  TAXA_ADICIONAL      NUMBER(14,2)
);
