-- Sanitary certificates: the production lots shipped with the orders' items (stamped with the
-- certificate or guide that carried them), the invoice items as the sales schema names them, the
-- order view of the certificate window and the certificate composition of a loading list.

-- A box (lot) made under the inspection number CODIGO_SIF and reserved for an order item;
-- TIPO_DOCUMENTO 'C' (certificate) or 'G' (transit guide) with its NUMERO_DOCUMENTO once printed.
CREATE TABLE MERIX_PCP.LOTE_ENTRADA (
  ID_LOTE_ENTRADA     NUMBER(12)   NOT NULL,
  ID_ITEM_PEDIDO_LOTE NUMBER(10),
  CODIGO_SIF          VARCHAR2(10),
  NUMERO_CAIXA        VARCHAR2(20),
  PESO                NUMBER(12,3) DEFAULT 0,
  DATA_PRODUCAO       DATE,
  DATA_VALIDADE       DATE,
  TIPO_DOCUMENTO      VARCHAR2(1),
  NUMERO_DOCUMENTO    NUMBER(10),
  CONSTRAINT PK_LOTE_ENTRADA PRIMARY KEY (ID_LOTE_ENTRADA)
);
CREATE INDEX MERIX_PCP.IX_LOTE_ENTRADA_ITEM ON MERIX_PCP.LOTE_ENTRADA (ID_ITEM_PEDIDO_LOTE);
CREATE INDEX MERIX_PCP.IX_LOTE_ENTRADA_DOCUMENTO ON MERIX_PCP.LOTE_ENTRADA (TIPO_DOCUMENTO, NUMERO_DOCUMENTO);

-- The invoice's product rows under the sales schema's name (PESO: the net weight).
CREATE VIEW MERIX_VEN.ITEM_SAIDA_PRODUTO AS SELECT I.*, I.PESO_LIQUIDO PESO FROM MERIX_MAT.ITEM_NOTA_SAIDA I;

-- The orders as the certificate window lists them.
CREATE VIEW MERIX_VEN.V_PEDIDO AS
  SELECT P.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA, P.NUMERO_PEDIDO, P.CODIGO_CLIENTE, P.CODIGO_REPRESENTANTE,
         P.SEQUENCIAL_ROMANEIO, P.ORDEM_CARREGAMENTO, P.DATA_EMISSAO, P.SITUACAO, P.OBSERVACAO_CERTIFICADO
    FROM MERIX_VEN.PEDIDO P;

-- How a product shows on the certificates: one line per row, with its own description, the
-- factor its quantity is multiplied by and the percentage of its weight (0: the item's own).
CREATE TABLE MERIX_VEN.COMPOSICAO_CERTIFICADO (
  SEQUENCIAL_PRODUTO  NUMBER(10)    NOT NULL,
  SEQUENCIA           NUMBER(5)     NOT NULL,
  DESCRICAO           VARCHAR2(200),
  QUANTIDADE          NUMBER(12,3),
  PERCENTUAL          NUMBER(7,3),
  CONSTRAINT PK_COMPOSICAO_CERTIFICADO PRIMARY KEY (SEQUENCIAL_PRODUTO, SEQUENCIA)
);
