-- Outgoing invoices of the second client group (Dastrel's forms, Pexaron, Trovisk): the printer
-- port of each billing kind, the ICMS-regime columns of the group observations and the export
-- tables the exchange quotation reads.

-- Billing kinds: 3 ordinary, 4 a shipment of kind "NS"/99, 5 of kind "NA"/150; each prints on its
-- own port.
CREATE TABLE MERIX_VEN.TIPO_FATURAMENTO (
  ID_TIPO_FATURAMENTO NUMBER(4)     NOT NULL,
  DESCRICAO           VARCHAR2(60)  NOT NULL,
  PORTA_IMPRESSORA    VARCHAR2(100),
  CONSTRAINT PK_TIPO_FATURAMENTO PRIMARY KEY (ID_TIPO_FATURAMENTO)
);

-- The state's special ICMS regime: an observation of regime 1 prints only for clients under it.
ALTER TABLE MERIX_VEN.ITEM_GRUPO_ICMS ADD (REGIME_RICMS_DECRETO_49113 NUMBER(1) DEFAULT 0);
-- The ICMS base reduction of the group, in per cent.
ALTER TABLE MERIX_VEN.ITEM_GRUPO_ICMS ADD (REDUCAO NUMBER(7,4));
ALTER TABLE MERIX_FIN.CLIENTE ADD (REGIME_RICMS_DECRETO_49113 NUMBER(1) DEFAULT 0);

-- Export sales: the sale order (its currency), its commercial invoices and the containers that
-- ship them with the exchange rate of the shipment.
-- The sales-order table is the order items' (60_order_items.sql); the export invoices add its
-- number and currency.
ALTER TABLE MERIX_VEN.ORDEM_VENDA ADD (NUMERO_ORDEM VARCHAR2(20), CODIGO_MOEDA NUMBER(6));
CREATE TABLE MERIX_VEN.INVOICE (
  ID_INVOICE     NUMBER(10)   NOT NULL,
  ID_ORDEM_VENDA NUMBER(10)   NOT NULL,
  NUMERO_INVOICE VARCHAR2(20),
  CONSTRAINT PK_INVOICE PRIMARY KEY (ID_INVOICE)
);
ALTER TABLE MERIX_VEN.CONTAINER ADD (ID_INVOICE NUMBER(10));
ALTER TABLE MERIX_VEN.CONTAINER ADD (VALOR_TAXA_CAMBIO NUMBER(14,6));
CREATE TABLE MERIX_VEN.CONTAINER_PRODUTO (
  ID_CONTAINER_PRODUTO NUMBER(10) NOT NULL,
  ID_CONTAINER         NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO   NUMBER(10),
  CONSTRAINT PK_CONTAINER_PRODUTO PRIMARY KEY (ID_CONTAINER_PRODUTO)
);

-- A sale to a public body: its ICMS is discounted on the invoice.
ALTER TABLE MERIX_VEN.PEDIDO ADD (VENDA_ORGAO_PUBLICO NUMBER(1) DEFAULT 0);
