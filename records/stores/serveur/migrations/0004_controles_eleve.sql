-- What a learner's figures and masteries read, kept with each activity
-- when its steps are written, so that they are read from the activities
-- alone (some two thousand rows for a learner's year of practice) and not
-- from every step (twenty thousand): the kinds of its wrong checks (fautes, in the
-- order of their ranks), and its checks that need abacus skills, as the
-- knowledge tracing of the masteries replays them, each as 't' or 'f' in
-- controles_justes and as its codes ("direct+ dix+9") between the ';' of
-- controles_competences (NULL when no check needs a skill).
ALTER TABLE boulier.activites ADD COLUMN fautes text[],
  ADD COLUMN controles_justes text, ADD COLUMN controles_competences text;

-- Fills them in for the activities named, from their steps: called when
-- steps are added or given their skills, whichever function adds them.
CREATE FUNCTION boulier.resumer_activites(p_activites uuid[]) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = boulier, pg_temp
AS $$
  UPDATE activites a SET fautes = x.fautes, controles_justes = x.justes, controles_competences = x.codes
    FROM (SELECT activite,
                 array_agg(genre ORDER BY rang) FILTER (WHERE NOT juste) AS fautes,
                 string_agg(CASE WHEN juste THEN 't' ELSE 'f' END, '' ORDER BY rang)
                   FILTER (WHERE cardinality(competences) > 0) AS justes,
                 string_agg(array_to_string(competences, ' '), ';' ORDER BY rang)
                   FILTER (WHERE cardinality(competences) > 0) AS codes
            FROM etapes WHERE activite = ANY (p_activites) GROUP BY activite) x
   WHERE a.uuid = x.activite
$$;
REVOKE EXECUTE ON FUNCTION boulier.resumer_activites(uuid[]) FROM PUBLIC;

CREATE FUNCTION boulier.etapes_changees() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = boulier, pg_temp
AS $$
BEGIN
  PERFORM resumer_activites(ARRAY(SELECT DISTINCT activite FROM changees));
  RETURN NULL;
END
$$;
REVOKE EXECUTE ON FUNCTION boulier.etapes_changees() FROM PUBLIC;
CREATE TRIGGER etapes_ajoutees AFTER INSERT ON boulier.etapes
  REFERENCING NEW TABLE AS changees FOR EACH STATEMENT EXECUTE FUNCTION boulier.etapes_changees();
CREATE TRIGGER etapes_modifiees AFTER UPDATE ON boulier.etapes
  REFERENCING NEW TABLE AS changees FOR EACH STATEMENT EXECUTE FUNCTION boulier.etapes_changees();

-- What the server held already.
DO $$ BEGIN PERFORM boulier.resumer_activites(ARRAY(SELECT uuid FROM boulier.activites)); END $$;

-- One learner's checks, an activity a row, in the order of
-- boulier.activites_eleve.
CREATE FUNCTION boulier.controles_eleve(p_classe text, p_nom text)
RETURNS TABLE (jour text, justes text, competences text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = boulier, pg_temp
AS $$
  SELECT substr(a.debut, 1, 10), a.controles_justes, a.controles_competences
    FROM activites a JOIN eleves e ON e.uuid = a.eleve JOIN classes c ON c.id = e.classe
   WHERE c.nom = p_classe AND e.nom = p_nom AND a.controles_justes IS NOT NULL
   ORDER BY a.debut, a.recu, a.uuid
$$;

-- A learner's figures as in the second step, the wrong checks read from
-- their activities.
CREATE OR REPLACE FUNCTION boulier.bilan_eleve(p_classe text, p_nom text, p_jours integer)
RETURNS TABLE (sorte text, operation text, niveau smallint, cle text, n bigint, m bigint)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = boulier, pg_temp
AS $$
  WITH el AS (
    SELECT e.uuid FROM eleves e JOIN classes c ON c.id = e.classe WHERE c.nom = p_classe AND e.nom = p_nom
  ), ex AS MATERIALIZED (  -- the learner's exercises, read once
    SELECT a.operation, a.niveau, a.bravo, a.fautes, substr(a.debut, 1, 10) AS jour
      FROM activites a WHERE a.eleve = (SELECT uuid FROM el) AND a.genre = 'exercice'
  )
  (SELECT 'serie', operation, niveau, NULL::text, count(*), count(*) FILTER (WHERE bravo)
     FROM ex GROUP BY operation, niveau)
  UNION ALL
  (SELECT 'faux', ex.operation, ex.niveau, f.genre, count(*), NULL::bigint
     FROM ex CROSS JOIN LATERAL unnest(ex.fautes) AS f(genre)
    GROUP BY ex.operation, ex.niveau, f.genre)
  UNION ALL
  (SELECT 'jour', NULL, NULL, jour, count(*), count(*) FILTER (WHERE bravo)
     FROM ex GROUP BY jour ORDER BY jour DESC LIMIT p_jours)
  UNION ALL
  (SELECT 'genre', NULL, NULL, a.genre, count(*), NULL::bigint
     FROM activites a WHERE a.eleve = (SELECT uuid FROM el) GROUP BY a.genre)
$$;

REVOKE EXECUTE ON FUNCTION boulier.controles_eleve(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION boulier.controles_eleve(text, text) TO boulier_poste, boulier_enseignant;
