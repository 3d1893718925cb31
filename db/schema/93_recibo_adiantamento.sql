-- The company's fax, printed in the header of an advance's receipt.
ALTER TABLE talpo_fis.empresa ADD COLUMN IF NOT EXISTS fax varchar(20);
