-- What the Orvalen form, the duplicates and the bank slips read beyond the invoice tables.

-- Export contracts; an order names its contract (MERIX_VEN.PEDIDO.ID_CONTRATO) and
-- MERIX_PCP.NUMERO_CONTRATO gives an invoice's contract number through its order.
CREATE TABLE MERIX_PCP.CONTRATO (
  ID_CONTRATO     NUMBER(10)   NOT NULL,
  NUMERO_CONTRATO VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_CONTRATO PRIMARY KEY (ID_CONTRATO)
);
