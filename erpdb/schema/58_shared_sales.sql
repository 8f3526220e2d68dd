-- Tables and columns read by several print and order families at once (outgoing, stand-alone and
-- return invoices of the second client group, order lots): kept in one place so each family
-- extends them with ALTER TABLE ... ADD instead of creating them again.

-- One row per stock movement of a product lot; the invoices and returns stamp the printed form
-- number into DOCUMENTO.
CREATE TABLE MERIX_VEN.CONTA_CORRENTE_PRODUTO (
  SEQUENCIAL_CONTA_CORRENTE NUMBER(12)   NOT NULL,
  CODIGO_EMPRESA            NUMBER(4),
  CODIGO_PRODUTO            NUMBER(10),
  NUMERO_LOTE               VARCHAR2(30),
  DATA_MOVIMENTO            DATE,
  TIPO_MOVIMENTO            VARCHAR2(1),
  QUANTIDADE                NUMBER(15,4),
  DOCUMENTO                 NUMBER(10),
  CONSTRAINT PK_CONTA_CORRENTE_PRODUTO PRIMARY KEY (SEQUENCIAL_CONTA_CORRENTE)
);

ALTER TABLE MERIX_VEN.ITEM_PEDIDO_LOTE ADD (SEQUENCIAL_CONTA_CORRENTE NUMBER(12));

-- Which invoice kind and IPI columns the company's forms print.
ALTER TABLE MERIX_VEN.PARAMETROS ADD (IMPRIME_TIPO_NOTA NUMBER(1) DEFAULT 0, IMPRIME_IPI_NOTA NUMBER(1) DEFAULT 0);

-- The unit of measure a material is kept in (the return forms of Brivonel look up its unit
-- product by it).
ALTER TABLE MERIX_MAT.MATERIAL ADD (CODIGO_UNIDADE_MEDIDA VARCHAR2(3));
