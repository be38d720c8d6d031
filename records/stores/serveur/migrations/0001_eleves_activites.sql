-- The school's records: the classes, their learners, what each learner did
-- at any of the school's PCs (exercises step by step, lessons, free-use
-- calculations, visits) and the functions through which the PCs add and
-- read them. A released step is never changed: a change is a new step.
-- Run by scripts/serveur_ecole.sh, in one transaction, as the owner of the
-- database; the roles boulier_poste and boulier_enseignant exist already.

CREATE TABLE boulier.classes (
  id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  nom text NOT NULL UNIQUE CHECK (char_length(nom) BETWEEN 1 AND 40)
);

-- A learner is a name in a class: the same child at another PC is the same
-- learner. The UUID is the one of the PC that sent them first.
CREATE TABLE boulier.eleves (
  uuid uuid PRIMARY KEY,
  classe bigint NOT NULL REFERENCES boulier.classes ON DELETE CASCADE,
  nom text NOT NULL CHECK (char_length(nom) BETWEEN 1 AND 20),
  cree timestamptz NOT NULL DEFAULT now(),
  UNIQUE (classe, nom)
);

-- A finished activity, as the PC's database holds it; its UUID makes a
-- resend harmless.
CREATE TABLE boulier.activites (
  uuid uuid PRIMARY KEY,
  eleve uuid NOT NULL REFERENCES boulier.eleves ON DELETE CASCADE,
  poste text NOT NULL,
  genre text NOT NULL CHECK (genre IN ('exercice', 'lecon', 'calcul', 'guide', 'presentation')),
  debut text NOT NULL CHECK (debut ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}T'),
  duree_ms bigint NOT NULL CHECK (duree_ms >= 0),
  operation text CHECK (operation IN ('addition', 'soustraction', 'multiplication', 'division')),
  niveau smallint CHECK (niveau IN (1, 2)),
  operande1 bigint,
  operande2 bigint,
  bravo boolean,
  cours boolean,
  exemples integer,
  termine boolean,
  calcul text,
  juste boolean,
  recu timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX activites_eleve ON boulier.activites (eleve, genre, debut);

CREATE TABLE boulier.etapes (
  uuid uuid PRIMARY KEY,
  activite uuid NOT NULL REFERENCES boulier.activites ON DELETE CASCADE,
  rang integer NOT NULL,
  genre text NOT NULL,
  essai integer NOT NULL,
  juste boolean NOT NULL,
  suite text NOT NULL CHECK (suite IN ('suivant', 'recommence', 'solution')),
  UNIQUE (activite, rang)
);

-- The last step of the schema applied: a PC refuses a newer one.
CREATE FUNCTION boulier.version_schema() RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = boulier, pg_temp
AS $$ SELECT max(etape) FROM boulier.migrations $$;

-- Adds a finished activity with its steps, and its class and learner when
-- they are new. True when added, false when the server had it already.
CREATE FUNCTION boulier.ajouter_activite(
  p_uuid uuid, p_classe text, p_eleve uuid, p_nom text, p_poste text,
  p_genre text, p_debut text, p_duree_ms bigint, p_operation text, p_niveau integer,
  p_operande1 bigint, p_operande2 bigint, p_bravo boolean, p_cours boolean,
  p_exemples integer, p_termine boolean, p_calcul text, p_juste boolean,
  e_uuid uuid[], e_genre text[], e_essai integer[], e_juste boolean[], e_suite text[])
RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = boulier, pg_temp
AS $$
DECLARE
  c bigint;
  el uuid;
BEGIN
  IF EXISTS (SELECT 1 FROM activites WHERE uuid = p_uuid) THEN
    RETURN false;
  END IF;
  INSERT INTO classes (nom) VALUES (p_classe) ON CONFLICT DO NOTHING;
  SELECT id INTO c FROM classes WHERE nom = p_classe;
  INSERT INTO eleves (uuid, classe, nom) VALUES (p_eleve, c, p_nom) ON CONFLICT DO NOTHING;
  SELECT uuid INTO el FROM eleves WHERE classe = c AND nom = p_nom;
  IF el IS NULL THEN  -- the PC's learner is known here in another class
    INSERT INTO eleves (uuid, classe, nom) VALUES (gen_random_uuid(), c, p_nom)
      ON CONFLICT DO NOTHING;
    SELECT uuid INTO el FROM eleves WHERE classe = c AND nom = p_nom;
  END IF;
  INSERT INTO activites (uuid, eleve, poste, genre, debut, duree_ms, operation, niveau,
                         operande1, operande2, bravo, cours, exemples, termine, calcul, juste)
    VALUES (p_uuid, el, p_poste, p_genre, p_debut, p_duree_ms, p_operation, p_niveau,
            p_operande1, p_operande2, p_bravo, p_cours, p_exemples, p_termine, p_calcul, p_juste)
    ON CONFLICT (uuid) DO NOTHING;
  IF NOT FOUND THEN  -- another PC's send of the same activity came first
    RETURN false;
  END IF;
  INSERT INTO etapes (uuid, activite, rang, genre, essai, juste, suite)
    SELECT t.u, p_uuid, t.rang, t.g, t.e, t.j, t.s
      FROM unnest(e_uuid, e_genre, e_essai, e_juste, e_suite) WITH ORDINALITY AS t(u, g, e, j, s, rang);
  RETURN true;
END
$$;

-- The names of a class's learners, in the order of the PCs' lists.
CREATE FUNCTION boulier.eleves_classe(p_classe text) RETURNS TABLE (nom text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = boulier, pg_temp
AS $$
  SELECT e.nom FROM eleves e JOIN classes c ON c.id = e.classe
   WHERE c.nom = p_classe ORDER BY lower(e.nom COLLATE "C"), e.nom COLLATE "C"
$$;

-- One learner's activities, and their steps: what a PC shows of a learner
-- who practised at other PCs too.
CREATE FUNCTION boulier.activites_eleve(p_classe text, p_nom text)
RETURNS TABLE (uuid uuid, genre text, debut text, duree_ms bigint, operation text, niveau smallint,
               operande1 bigint, operande2 bigint, bravo boolean, cours boolean, exemples integer,
               termine boolean, calcul text, juste boolean)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = boulier, pg_temp
AS $$
  SELECT a.uuid, a.genre, a.debut, a.duree_ms, a.operation, a.niveau, a.operande1, a.operande2,
         a.bravo, a.cours, a.exemples, a.termine, a.calcul, a.juste
    FROM activites a JOIN eleves e ON e.uuid = a.eleve JOIN classes c ON c.id = e.classe
   WHERE c.nom = p_classe AND e.nom = p_nom ORDER BY a.debut, a.recu, a.uuid
$$;

CREATE FUNCTION boulier.etapes_eleve(p_classe text, p_nom text)
RETURNS TABLE (activite uuid, uuid uuid, rang integer, genre text, essai integer, juste boolean, suite text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = boulier, pg_temp
AS $$
  SELECT t.activite, t.uuid, t.rang, t.genre, t.essai, t.juste, t.suite
    FROM etapes t JOIN activites a ON a.uuid = t.activite JOIN eleves e ON e.uuid = a.eleve
    JOIN classes c ON c.id = e.classe
   WHERE c.nom = p_classe AND e.nom = p_nom ORDER BY t.activite, t.rang
$$;

-- The PCs call the functions and nothing else; the teacher reads every
-- table and removes learners (their records go with them).
REVOKE ALL ON ALL TABLES IN SCHEMA boulier FROM PUBLIC;
REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA boulier FROM PUBLIC;
GRANT USAGE ON SCHEMA boulier TO boulier_poste, boulier_enseignant;
GRANT EXECUTE ON FUNCTION boulier.version_schema(), boulier.ajouter_activite(
    uuid, text, uuid, text, text, text, text, bigint, text, integer, bigint, bigint, boolean,
    boolean, integer, boolean, text, boolean, uuid[], text[], integer[], boolean[], text[]),
  boulier.eleves_classe(text), boulier.activites_eleve(text, text), boulier.etapes_eleve(text, text)
  TO boulier_poste, boulier_enseignant;
GRANT SELECT ON ALL TABLES IN SCHEMA boulier TO boulier_enseignant;
GRANT DELETE ON boulier.eleves TO boulier_enseignant;
