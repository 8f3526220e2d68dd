-- Indexes the order windows read by: a client's orders (the credit figures of the order detail:
-- orders pending and receivables of one client) are found by the client's code, so opening an
-- order costs the same whatever the number of orders in the table.
CREATE INDEX MERIX_VEN.IX_PEDIDO_CLIENTE ON MERIX_VEN.PEDIDO (CODIGO_CLIENTE);
